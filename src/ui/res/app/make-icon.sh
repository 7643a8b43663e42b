#!/usr/bin/env bash
# Draws the program icon (an open manual on a blue tile) with ImageMagick: the 48 x 48 picture
# the program shows (qmqmanual.png here) and the same at 96 x 96 for screens of device pixel
# ratio 2 (qmqmanual@2x.png), and the same drawing, scaled before it is drawn, at the sizes of
# the desktop's icon theme (packaging/icons/hicolor/NxN/apps/qmqmanual.png).
set -euo pipefail
cd "$(dirname "$0")"
hicolor=../../../../packaging/icons/hicolor

# draw SIZE OUT: the drawing is made on a 48-unit grid and scaled by SIZE/48, the centre of
# each grid pixel onto the centre of the pixels it becomes (x' = scale x + (scale - 1) / 2),
# so that the 96-pixel picture has the 48-pixel one's sharp lines, two pixels wide.
draw() {
  local size=$1 out=$2 scale shift
  scale=$(awk -v s="$size" 'BEGIN { printf "%.6f", s / 48 }')
  shift=$(awk -v s="$size" 'BEGIN { printf "%.6f", (s / 48 - 1) / 2 }')
  convert -size "${size}x${size}" xc:none \
    -draw "affine $scale,0,0,$scale,$shift,$shift
           fill '#1f5fa8' stroke '#0f3060' roundrectangle 1,1 46,46 8,8
           fill '#ffffff' stroke '#0f3060' polygon 8,13 23,10 23,38 8,41
           polygon 25,10 40,13 40,41 25,38
           stroke '#7f9fc8' line 11,18 20,16 line 11,23 20,21 line 11,28 20,26
           line 28,16 37,18 line 28,21 37,23 line 28,26 37,28" \
    -depth 8 -define png:exclude-chunks=date,time "$out"
}

draw 48 qmqmanual.png
draw 96 qmqmanual@2x.png
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$hicolor/${size}x${size}/apps"
  draw "$size" "$hicolor/${size}x${size}/apps/qmqmanual.png"
done
