#!/usr/bin/env bash
# Draws the program icon (an open manual on a blue tile) with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 48x48 xc:none \
  -fill '#1f5fa8' -stroke '#0f3060' -draw "roundrectangle 1,1 46,46 8,8" \
  -fill '#ffffff' -stroke '#0f3060' -draw "polygon 8,13 23,10 23,38 8,41" \
  -draw "polygon 25,10 40,13 40,41 25,38" \
  -stroke '#7f9fc8' -draw "line 11,18 20,16" -draw "line 11,23 20,21" -draw "line 11,28 20,26" \
  -draw "line 28,16 37,18" -draw "line 28,21 37,23" -draw "line 28,26 37,28" \
  -depth 8 qmqmanual.png
