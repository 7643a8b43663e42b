#!/usr/bin/env bash
# Draws the help menu's 16 x 16 item pictures with ImageMagick, each also at twice the size as
# NAME@2x.png (../draw-twice.sh).
# Run from anywhere: ./make-help-icons.sh
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh

c() { picture 16 16 xc:none "$@"; }
blue='#1f5fa8'; dark='#203040'; paper='#ffffff'; gold='#d9a400'

# help: a closed book with a question mark on its cover
c -fill "$blue" -stroke "$dark" -draw "rectangle 3,1 13,14" -fill "$paper" -stroke none \
  -draw "rectangle 4,13 13,14" -font DejaVu-Sans-Bold -pointsize 10 -gravity center \
  -annotate +0-1 "?" help.png
# about: an information sign, a gold disc with an "i"
c -fill "$gold" -stroke "$dark" -draw "circle 7.5,7.5 7.5,1" -fill "$dark" -stroke none \
  -draw "rectangle 7,6 8,12" -draw "rectangle 7,3 8,4" about.png
