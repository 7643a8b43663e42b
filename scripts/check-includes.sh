#!/usr/bin/env bash
# Checks the direction of includes between the folders of src/ (run from anywhere).
#
# src/core holds standard C++ (qmqcore), src/ui the Qt window classes (qmqgui). The rules:
#   - a core file includes core headers only, of its own folder or of a folder before it in
#     CORE_ORDER;
#   - a ui file includes any core header, and ui headers of its own folder or of a folder
#     before it in UI_ORDER;
#   - every folder below src/core and src/ui appears in the order of its layer, and nothing
#     lies directly in src/, src/core or src/ui.
# So no two folders include each other. Includes are resolved as the compiler does: each
# layer is an include root ("data/GbText.h" is src/core/data/GbText.h). Prints every
# violation and exits with 1 when there is one.
set -euo pipefail

CORE_ORDER=(common data picture view tree search nav model app export)
UI_ORDER=(common view picture tree search nav app)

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

cd "$(dirname "$0")/.."
violations=()
count=0
while IFS= read -r file; do
  count=$((count + 1))
  rel=${file#src/}
  layer=${rel%%/*}
  inner=${rel#*/}
  folder=${inner%%/*}
  if [[ $layer == "$rel" || $folder == "$inner" ]] || [[ $layer != core && $layer != ui ]]; then
    violations+=("$file: not inside a folder of src/core or src/ui")
    continue
  fi
  if [[ $layer == core ]]; then
    own=$(rank "$folder" "${CORE_ORDER[@]}")
  else
    own=$(rank "$folder" "${UI_ORDER[@]}")
  fi
  if [[ $own -lt 0 ]]; then
    violations+=("$file: folder '$layer/$folder' is not in the order of its layer")
    continue
  fi
  while IFS= read -r included; do
    [[ -z $included ]] && continue
    tfolder=${included%%/*}
    if [[ -e src/ui/$included ]]; then
      if [[ $layer == core ]]; then
        violations+=("$file: core file includes the window header $included")
      elif [[ $(rank "$tfolder" "${UI_ORDER[@]}") -gt $own ]]; then
        violations+=("$file: ui/$folder includes $included from ui/$tfolder, above it")
      fi
    elif [[ -e src/core/$included && $layer == core ]]; then
      if [[ $(rank "$tfolder" "${CORE_ORDER[@]}") -gt $own ]]; then
        violations+=("$file: core/$folder includes $included from core/$tfolder, above it")
      fi
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -not -path 'src/ui/res/*' | sort)

if ((${#violations[@]})); then
  echo "Include direction violated (core order: ${CORE_ORDER[*]}; ui order: ${UI_ORDER[*]}):" >&2
  printf '  %s\n' "${violations[@]}" >&2
  exit 1
fi
echo "Include direction: ok ($count files; core: ${CORE_ORDER[*]}; ui: ${UI_ORDER[*]})"
