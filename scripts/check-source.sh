#!/usr/bin/env bash
# Source checks, run from anywhere; exits non-zero with a list of what is wrong.
#
# 1. The Qt rule, by folder. src/ui, tests/ui and bench/*_guibench.{cpp,h} are built with Qt;
#    everything else in src/ (src/core), tools/, tests/ and bench/ is built without it
#    (qmqcore, qmqtool, the core tests, the core benchmarks). So:
#    - a file on the toolkit-free side includes no Qt header;
#    - a file on the Qt side does use Qt (itself or through its own header): otherwise it
#      belongs in core, where a test without a display can reach it;
#    - names keep telling the layer: a class file named "C" and a capital letter is a Qt
#      class and lives in src/ui; a file of src/ui is named so (main.cpp aside).
# 2. Formatting: clang-format --dry-run -Werror over src/ tests/ tools/ bench/, with
#    clang-format 14 (Debian 12's), the version the sources are laid out with.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh --check

failures=()

# A Qt header: <QWidget>, <QtCore/QString>, <qglobal.h>.
qt_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>]*|q[a-z0-9_]*\.h)>'

# Whether a file is built on the Qt side (mirrors CMakeLists.txt, tests/CMakeLists.txt and
# bench/CMakeLists.txt).
qt_side() {
  case "$1" in
    src/ui/* | tests/ui/* | bench/*_guibench.cpp | bench/*_guibench.h) return 0 ;;
    *) return 1 ;;
  esac
}

mapfile -t files < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) \
  -not -path 'src/ui/res/*' | LC_ALL=C sort)

for f in "${files[@]}"; do
  name=${f##*/}
  if qt_side "$f"; then
    [[ $f == src/ui/app/main.cpp || $f == bench/* ]] && continue
    own_header=${f%.*}.h
    if ! grep -qE "$qt_include" "$f" && ! { [ -f "$own_header" ] && grep -qE "$qt_include" "$own_header"; }; then
      failures+=("$f: in the Qt layer but uses no Qt; move it to the matching folder of src/core (or tests/core)")
    fi
    if [[ $f == src/ui/* && ! $name =~ ^C[A-Z] ]]; then
      failures+=("$f: a file of src/ui holds a Qt class and is named after it, \"C\" and a capital letter")
    fi
  else
    if [[ $f == src/core/* && $name =~ ^C[A-Z] ]]; then
      failures+=("$f: named like a Qt class (\"C\" and a capital letter) but lies in src/core; rename it or move it to src/ui")
    fi
    while IFS= read -r hit; do
      failures+=("$f:${hit%%:*}: Qt header in a file built without Qt: ${hit#*:}")
    done < <(grep -nE "$qt_include" "$f")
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
echo "check-source: the Qt rule by folder and formatting hold in ${#files[@]} files"
