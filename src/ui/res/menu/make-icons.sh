#!/usr/bin/env bash
# Draws the page menu's 16 x 16 item pictures for copy and find with ImageMagick (back,
# forward and search are shared with the contents tree's menu), each also at twice the size as
# NAME@2x.png (../draw-twice.sh).
# Run from anywhere: ./make-icons.sh
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh

c() { picture 16 16 xc:none "$@"; }
blue='#1f5fa8'; dark='#203040'; red='#c0392b'; paper='#ffffff'

c -fill "$paper" -stroke "$dark" -draw "rectangle 1,1 9,10" -draw "rectangle 6,5 14,14" \
  -stroke "$blue" -draw "line 8,8 12,8" -draw "line 8,10 12,10" -draw "line 8,12 11,12" \
  copy.png
c -fill "$paper" -stroke "$dark" -draw "rectangle 1,1 10,14" -draw "line 3,4 8,4" \
  -draw "line 3,7 6,7" -fill "#fff6b0" -stroke "$red" -strokewidth 1.5 -draw "circle 10,8 10,11" \
  -draw "line 12,11 15,15" find.png
