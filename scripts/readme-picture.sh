#!/usr/bin/env bash
# Makes docs/window.png, the README's picture of the reader, from a build: the reader opens a
# copy of the sample manual under Xvfb and saves its window once the first page has loaded
# (--screenshot), so the picture shows the program as it is built now.
#   scripts/readme-picture.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/qmqManual" ] && [ -d "$build/base" ] || {
  echo "readme-picture.sh: no $build/qmqManual or $build/base; run ./run.sh or ./test.sh first" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/base" "$work/manual"
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/qmqManual" --manual "$work/manual" --screenshot "$work/window.png" >"$work/reader.log" 2>&1 ||
  { cat "$work/reader.log" >&2; exit 1; }
cp "$work/window.png" docs/window.png
echo "docs/window.png: $(file -b docs/window.png)"
