#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the reader need, only when one is
# missing. Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail
packages=(g++ cmake make qt6-base-dev qt6-webengine-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev libgif-dev xvfb xauth fonts-noto-cjk)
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
