#!/usr/bin/env bash
# Source checks, run from anywhere; exits non-zero with a list of what is wrong.
#
# 1. The Qt rule. The build puts every file whose name starts with "C" and a capital letter
#    (below src/, and the widget tests and helpers below tests/) on the Qt side; everything
#    else in src/, tools/, tests/ and bench/*_bench.cpp is built without Qt (qmqcore,
#    qmqtool, the core tests, the core benchmarks). So:
#    - a file on the toolkit-free side includes no Qt header, neither directly nor through
#      the header of a Qt class file;
#    - a file named like a Qt class file does use Qt (itself or through its own header):
#      otherwise it would land in the Qt library by its name alone (think of a CRC32.cpp).
# 2. Formatting: clang-format --dry-run -Werror over src/ tests/ tools/ bench/, with
#    clang-format 14 (Debian 12's), the version the sources are laid out with.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh --check

failures=()

# A Qt header: <QWidget>, <QtCore/QString>, <qglobal.h>.
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>]*|q[a-z0-9_]*\.h)>'
# The header of a Qt class file: "view/CMyHtmlView.h", "CMessageBoxCatcher.h".
qt_class_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?C[A-Z][^"/]*\.h"'

# Whether a file is built on the Qt side (mirrors the split in CMakeLists.txt,
# tests/CMakeLists.txt and bench/CMakeLists.txt).
qt_side() {
  local path=$1 name=${1##*/}
  case "$path" in
    src/app/main.cpp | bench/*_guibench.cpp) return 0 ;;
    src/* | tests/*) [[ $name =~ ^C[A-Z] ]] ;;
    *) return 1 ;;
  esac
}

mapfile -t files < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) \
  -not -path 'src/res/*' | LC_ALL=C sort)

for f in "${files[@]}"; do
  if qt_side "$f"; then
    [[ $f == src/app/main.cpp || $f == bench/* ]] && continue
    own_header=${f%.*}.h
    if ! grep -qE "$qt_include" "$f" && ! { [ -f "$own_header" ] && grep -qE "$qt_include" "$own_header"; }; then
      failures+=("$f: named like a Qt class file (\"C\" and a capital letter) but uses no Qt, so the build would put it into the Qt side; rename it")
    fi
  else
    while IFS= read -r hit; do
      failures+=("$f:${hit%%:*}: Qt header in a file built without Qt: ${hit#*:}")
    done < <(grep -nE "$qt_include" "$f")
    while IFS= read -r hit; do
      failures+=("$f:${hit%%:*}: header of a Qt class file (brings in Qt) in a file built without Qt: ${hit#*:}")
    done < <(grep -nE "$qt_class_include" "$f")
  fi
done

formatter=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  failures+=("clang-format 14 not found (the sources are laid out with Debian 12's clang-format 14; other versions differ): apt-get install clang-format-14")
else
  format_output=$("$formatter" --dry-run -Werror "${files[@]}" 2>&1)
  format_status=$?
  mapfile -t unformatted < <(sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' <<<"$format_output" |
                               LC_ALL=C sort -u)
  for f in "${unformatted[@]}"; do
    failures+=("$f: not laid out as $formatter does it; run: $formatter -i $f")
  done
  if [ "$format_status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
    failures+=("$formatter failed: $(head -5 <<<"$format_output")")
  fi
fi

if [ ${#failures[@]} -gt 0 ]; then
  echo "check-source: ${#failures[@]} problem(s):" >&2
  printf '  %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "check-source: Qt rule and formatting hold in ${#files[@]} files"
