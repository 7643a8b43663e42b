#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the reader need, only when one is
# missing. Runs apt-get directly as root, through sudo otherwise.
#   --check  also the source checks' formatter (clang-format 14, the one Debian 12 ships;
#            other versions lay out some constructs differently)
#   --cross  also the MinGW-w64 toolchain for the Windows cross build of the core
set -euo pipefail
packages=(g++ cmake make qt6-base-dev qt6-webengine-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libgif-dev xvfb xauth fonts-noto-cjk)
for arg in "$@"; do
  case "$arg" in
    --check) packages+=(clang-format-14) ;;
    # googletest: the GoogleTest sources, built by the cross build for the target.
    --cross) packages+=(g++-mingw-w64-x86-64-posix googletest) ;;
    *) echo "ensure-deps.sh: unknown option $arg (known: --check --cross)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi
