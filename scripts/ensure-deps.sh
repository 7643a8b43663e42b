#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the reader need, only when one is
# missing. Runs apt-get directly as root, through sudo otherwise.
#   --check  also the source checks' formatter (clang-format 14, the one Debian 12 ships;
#            other versions lay out some constructs differently)
#   --cross  also the MinGW-w64 toolchain for the Windows cross build of the core, the
#            GoogleTest sources it builds, and wine to run its tests
#   --fuzz   the packages of the fuzz build instead (scripts/fuzz.sh): clang and its runtime
#            libraries, which hold libFuzzer
set -euo pipefail
packages=(g++ ccache cmake make qt6-base-dev qt6-webengine-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libgif-dev xvfb xauth fonts-noto-cjk desktop-file-utils file
          dpkg-dev poppler-utils qt6-translations-l10n libgumbo-dev libzip-dev epubcheck)
# poppler-utils: pdftotext, with which the tests read the text of a saved PDF page.
# qt6-translations-l10n: Qt's own Chinese texts for its standard dialogs.
# libgumbo-dev, libzip-dev: the HTML5 parser and the zip writer of qmqtool export's EPUB book;
# epubcheck: the checker its tests run over the book.
lean=()  # installed without the packages they merely recommend
for arg in "$@"; do
  case "$arg" in
    --check) packages+=(clang-format-14) ;;
    --cross) lean+=(g++-mingw-w64-x86-64-posix googletest wine64) ;;
    --fuzz) packages=(g++ ccache cmake make clang libclang-rt-dev) ;;
    *) echo "ensure-deps.sh: unknown option $arg (known: --check --cross --fuzz)" >&2; exit 2 ;;
  esac
done

missing() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_lean < <(missing "${lean[@]}")
if [ ${#missing_packages[@]} -gt 0 ] || [ ${#missing_lean[@]} -gt 0 ]; then
  echo "Installing: ${missing_packages[*]} ${missing_lean[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  export DEBIAN_FRONTEND=noninteractive
  if [ ${#missing_packages[@]} -gt 0 ]; then
    $sudo apt-get install -y -q "${missing_packages[@]}"
  fi
  if [ ${#missing_lean[@]} -gt 0 ]; then
    $sudo apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
  fi
fi
