#!/usr/bin/env bash
# Draws the page menu's 16 x 16 item pictures for printing and for saving as PDF with
# ImageMagick, in the colours of the other menu pictures, each also at twice the size as
# NAME@2x.png (../draw-twice.sh).
# Run from anywhere: ./make-output-icons.sh
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh

c() { picture 16 16 xc:none "$@"; }
blue='#1f5fa8'; dark='#203040'; red='#c0392b'; paper='#ffffff'; grey='#9aa4ae'; green='#2e8b3a'

# print: a printer with a sheet going in at the top and a printed one coming out below
c -fill "$paper" -stroke "$dark" -draw "rectangle 4,1 11,6" \
  -fill "$grey" -stroke "$dark" -draw "rectangle 1,6 14,11" \
  -fill "$green" -stroke none -draw "rectangle 11,8 12,8" \
  -fill "$paper" -stroke "$dark" -draw "rectangle 4,10 11,14" \
  -stroke "$blue" -draw "line 6,12 9,12" \
  print.png
# pdf: a page with a folded corner, lines of text and a red band across its foot
c -fill "$paper" -stroke "$dark" -draw "polygon 2,0 10,0 13,3 13,15 2,15" \
  -draw "line 10,0 10,3" -draw "line 10,3 13,3" \
  -stroke "$blue" -draw "line 4,4 8,4" -draw "line 4,6 11,6" -draw "line 4,8 11,8" \
  -fill "$red" -stroke none -draw "rectangle 0,10 15,15" \
  -fill "$paper" -draw "rectangle 2,11 3,14" -draw "rectangle 4,11 4,12" \
  -draw "rectangle 6,11 6,14" -draw "rectangle 7,11 8,11" -draw "rectangle 7,14 8,14" \
  -draw "rectangle 9,12 9,13" \
  -draw "rectangle 11,11 11,14" -draw "rectangle 12,11 13,11" -draw "rectangle 12,12 12,12" \
  pdf.png
