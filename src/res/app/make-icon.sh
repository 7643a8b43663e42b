#!/usr/bin/env bash
# Draws the program icon (an open manual on a blue tile) with ImageMagick: the 48 x 48 picture
# the program shows (qmqmanual.png here) and the same drawing, scaled before it is drawn, at
# the sizes of the desktop's icon theme (packaging/icons/hicolor/NxN/apps/qmqmanual.png).
set -euo pipefail
cd "$(dirname "$0")"
hicolor=../../../packaging/icons/hicolor

# draw SIZE OUT: the drawing is made on a 48-unit grid and scaled by SIZE/48.
draw() {
  local size=$1 out=$2 scale
  scale=$(awk -v s="$size" 'BEGIN { printf "%.6f", s / 48 }')
  convert -size "${size}x${size}" xc:none \
    -draw "affine $scale,0,0,$scale,0,0
           fill '#1f5fa8' stroke '#0f3060' roundrectangle 1,1 46,46 8,8
           fill '#ffffff' stroke '#0f3060' polygon 8,13 23,10 23,38 8,41
           polygon 25,10 40,13 40,41 25,38
           stroke '#7f9fc8' line 11,18 20,16 line 11,23 20,21 line 11,28 20,26
           line 28,16 37,18 line 28,21 37,23 line 28,26 37,28" \
    -depth 8 -define png:exclude-chunks=date,time "$out"
}

draw 48 qmqmanual.png
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$hicolor/${size}x${size}/apps"
  draw "$size" "$hicolor/${size}x${size}/apps/qmqmanual.png"
done
