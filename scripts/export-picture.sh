#!/usr/bin/env bash
# Makes docs/export-site.png, the documentation's picture of the web site qmqtool export makes
# of the sample manual, as the browser engine shows it: the browser test of the exported site
# saves its window under Xvfb once the contents and the first page are shown.
#   scripts/export-picture.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/tests/ExportedSiteTest" ] || {
  echo "export-picture.sh: no $build/tests/ExportedSiteTest; build that target first" >&2
  exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
QMQ_SITE_PICTURE="$work/site.png" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/tests/ExportedSiteTest" showsTheContentsAndMarksThePageShown >"$work/test.log" 2>&1 ||
  { cat "$work/test.log" >&2; exit 1; }
cp "$work/site.png" docs/export-site.png
echo "docs/export-site.png: $(file -b docs/export-site.png)"
