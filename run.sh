#!/usr/bin/env bash
# Installs what is missing, builds, and opens the reader on the sample manual in build/base
# (the manual folder beside build/qmqManual). Without a display the reader runs under
# xvfb-run and saves a picture of its window to build/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null  # the same build as ./test.sh
cmake --build build -j"$(nproc)"
if cmake --build build --target help | grep -q sample_manual; then
  cmake --build build --target sample_manual
fi
mkdir -p build/base
# The web engine's sandbox cannot run as root.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  rm -f build/screenshot.png
  xvfb-run -a -s "-screen 0 1280x1024x24" build/qmqManual --screenshot build/screenshot.png
  echo "No display: the reader ran under xvfb-run; its window is in $(pwd)/build/screenshot.png"
else
  build/qmqManual
fi
