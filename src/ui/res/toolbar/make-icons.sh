#!/usr/bin/env bash
# Draws the main toolbar's 26 x 17 button pictures with ImageMagick, each also at twice the
# size as NAME@2x.png (../draw-twice.sh).
# Run from anywhere: ./make-icons.sh
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh

c() { picture 26 17 xc:none "$@"; }
blue='#1f5fa8'; dark='#203040'; green='#2e8b3a'; red='#c0392b'; paper='#ffffff'; gold='#d9a400'

# a small tree: a stem with three branches and a box with + or - at the top
tree() {
  c -stroke "$dark" -strokewidth 1 -fill none \
    -draw "line 7,8 7,15" -draw "line 7,11 12,11" -draw "line 7,15 12,15" \
    -fill "$blue" -stroke none -draw "rectangle 13,10 21,12" -draw "rectangle 13,14 21,16" \
    -fill "$paper" -stroke "$dark" -draw "rectangle 3,1 11,8" \
    -stroke "$dark" -draw "line 5,4.5 9,4.5" "$@"
}
tree -stroke "$dark" -draw "line 7,2.5 7,6.5" expand.png
tree collapse.png

c -fill "$paper" -stroke "$dark" -draw "rectangle 2,3 14,15" -draw "line 4,6 12,6" -draw "line 4,9 10,9" \
  -fill none -stroke "$blue" -strokewidth 2 -draw "circle 17,7 17,11" -draw "line 20,10 24,15" search.png

page() {
  c -fill "$paper" -stroke "$dark" -draw "polygon 4,1 14,1 18,5 18,16 4,16" \
    -draw "line 14,1 14,5" -draw "line 14,5 18,5" "$@"
}
page -fill "$green" -stroke none -draw "polygon 2,9 9,4 9,14" previous.png
page -fill "$green" -stroke none -draw "polygon 24,9 17,4 17,14" next.png

c -fill "$blue" -stroke "$dark" -draw "polygon 3,8 11,2 11,6 22,6 22,11 11,11 11,15" back.png
c -fill "$blue" -stroke "$dark" -draw "polygon 23,8 15,2 15,6 4,6 4,11 15,11 15,15" forward.png

ribbon() {
  c -fill "$gold" -stroke "$dark" -draw "polygon 5,1 14,1 14,16 9.5,12 5,16" "$@"
}
ribbon -stroke "$green" -strokewidth 2 -draw "line 16,8 24,8" -draw "line 20,4 20,12" addmark.png
ribbon -stroke "$red" -strokewidth 2 -draw "line 16,4 24,12" -draw "line 24,4 16,12" delmark.png

c -fill "$paper" -stroke "$dark" -draw "rectangle 3,1 13,12" -draw "rectangle 10,5 20,16" \
  -draw "line 12,8 18,8" -draw "line 12,11 18,11" -draw "line 12,14 16,14" copy.png
c -fill "$paper" -stroke "$dark" -draw "rectangle 2,1 15,16" -draw "line 4,4 13,4" -draw "line 4,7 9,7" \
  -draw "line 4,10 8,10" -fill "#fff6b0" -stroke "$red" -strokewidth 2 -draw "circle 16,9 16,13" \
  -draw "line 19,12 24,16" find.png

c -fill '#bfe0ff' -stroke "$blue" -draw "circle 13,8 13,1" -fill none \
  -draw "ellipse 13,8 3,7 0,360" -draw "line 6,8 20,8" -draw "line 7,4 19,4" -draw "line 7,12 19,12" \
  website.png
c -fill "$paper" -stroke "$dark" -draw "rectangle 3,3 22,14" -fill none -draw "line 3,3 12.5,10" \
  -draw "line 22,3 12.5,10" email.png
c -fill "$blue" -stroke "$dark" -draw "circle 13,8 13,1" -fill "$paper" -stroke none \
  -font DejaVu-Sans-Bold -pointsize 12 -gravity center -annotate +0+0 "?" help.png
c -fill "$paper" -stroke "$dark" -draw "rectangle 2,1 23,15" -fill '#9bb8d8' -draw "rectangle 2,1 9,15" \
  -fill "$blue" -stroke none -draw "polygon 7,8 4,5 4,11" navpane.png
