#!/usr/bin/env bash
# Checks the direction of includes between the folders of src/ (run from the repository root).
#
# Core files (every file whose name does not start with "C" and a capital letter) are standard
# C++; window files ("C" + capital) define one Qt class each. The rules:
#   - a core file includes no window header;
#   - a core file includes core headers of its own folder or of a folder before it in
#     CORE_ORDER;
#   - a window file includes any core header, and window headers of its own folder or of a
#     folder before it in WINDOW_ORDER;
#   - every folder of src/ holding such files appears in the order for its kind.
# Prints every violation and exits with 1 when there is one.
set -euo pipefail

CORE_ORDER=(common data picture view tree search nav reader app)
WINDOW_ORDER=(common view picture tree search nav app)

rank() {  # rank NAME ORDER...: the position of NAME in ORDER, or -1
  local name=$1
  shift
  local i=0
  for folder in "$@"; do
    if [[ $folder == "$name" ]]; then
      echo $i
      return
    fi
    i=$((i + 1))
  done
  echo -1
}

is_window() {  # is_window PATH: the file defines a Qt class (main.cpp counts as one)
  local base
  base=$(basename "$1")
  [[ $base =~ ^C[A-Z] || $base == main.cpp ]]
}

cd "$(dirname "$0")/.."
violations=()
while IFS= read -r file; do
  rel=${file#src/}
  folder=${rel%%/*}
  if [[ $folder == "$rel" ]]; then
    violations+=("$file: lies directly in src/, outside every folder")
    continue
  fi
  if is_window "$file"; then
    kind=window
    own=$(rank "$folder" "${WINDOW_ORDER[@]}")
  else
    kind=core
    own=$(rank "$folder" "${CORE_ORDER[@]}")
  fi
  if [[ $own -lt 0 ]]; then
    violations+=("$file: $kind file in folder '$folder', which the $kind order does not list")
    continue
  fi
  while IFS= read -r included; do
    [[ -z $included ]] && continue
    target=src/$included
    [[ -e $target ]] || continue  # not one of ours (tests, generated files)
    tfolder=${included%%/*}
    if is_window "$target"; then
      if [[ $kind == core ]]; then
        violations+=("$file: core file includes the window header $included")
        continue
      fi
      trank=$(rank "$tfolder" "${WINDOW_ORDER[@]}")
      if [[ $trank -gt $own ]]; then
        violations+=("$file: window in '$folder' includes $included from '$tfolder', above it")
      fi
    elif [[ $kind == core ]]; then
      trank=$(rank "$tfolder" "${CORE_ORDER[@]}")
      if [[ $trank -gt $own || $trank -lt 0 ]]; then
        violations+=("$file: core file in '$folder' includes $included from '$tfolder', above it")
      fi
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if ((${#violations[@]})); then
  echo "Include direction violated (core order: ${CORE_ORDER[*]}; window order: ${WINDOW_ORDER[*]}):" >&2
  printf '  %s\n' "${violations[@]}" >&2
  exit 1
fi
echo "Include direction: ok ($(find src -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l) files)"
