#!/usr/bin/env bash
# Draws the picture browse window's pictures with ImageMagick: the toolbar's five 22 x 15
# buttons, the context menu's five 16 x 16 item pictures and the three 32 x 32 cursors (black
# with a white edge, so that they show on any picture; their hot spots are in CBaseWnd.cpp).
# The buttons and menu pictures are also drawn at twice the size as NAME@2x.png
# (../draw-twice.sh); the cursors are drawn once, at the size the pointer has.
# Run from anywhere; the PNG files are committed beside it.
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh

dark='#203040'; blue='#1f5fa8'; green='#2e8b3a'; red='#c0392b'; paper='#ffffff'; sky='#bfe0ff'

tool() { picture 22 15 xc:none "$@"; }
item() { picture 16 16 xc:none "$@"; }
cursor() { convert -size 32x32 xc:none "$@"; }

# Four arrows from the centre: pan.
tool -stroke "$blue" -strokewidth 1 -draw "line 11,2 11,12" -draw "line 5,7 17,7" \
  -fill "$blue" -draw "polygon 11,0 8,3 14,3" -draw "polygon 11,14 8,11 14,11" \
  -draw "polygon 3,7 6,4 6,10" -draw "polygon 19,7 16,4 16,10" tool-pan.png
# A magnifier with an up and a down arrow: zoom by dragging up or down.
tool -fill "$sky" -stroke "$dark" -draw "circle 8,6 8,2" -strokewidth 2 -draw "line 11,9 14,13" \
  -strokewidth 1 -fill "$green" -stroke none -draw "polygon 18,1 15,5 21,5" \
  -draw "polygon 18,14 15,10 21,10" -stroke "$green" -draw "line 18,5 18,10" tool-zoom.png
# A dashed rectangle with a magnifier over it: window zoom.
tool -fill none -stroke "$dark" -strokewidth 1 -draw "stroke-dasharray 2 1 rectangle 1,1 14,11" \
  -fill "$sky" -stroke "$dark" -draw "circle 15,7 15,4" -strokewidth 2 -draw "line 17,10 20,13" \
  tool-windowzoom.png
# A framed landscape with the four corners marked: the whole picture.
tool -fill "$paper" -stroke "$dark" -draw "rectangle 4,2 17,12" \
  -fill "$green" -stroke none -draw "polygon 5,12 9,6 12,10 14,8 17,12" \
  -fill '#f0b000' -draw "circle 14,5 14,4" \
  -stroke "$blue" -fill none -draw "polyline 0,3 0,0 3,0" -draw "polyline 18,0 21,0 21,3" \
  -draw "polyline 0,11 0,14 3,14" -draw "polyline 18,14 21,14 21,11" tool-fit.png
# A door with an arrow leaving it: exit.
tool -fill '#d9c08a' -stroke "$dark" -draw "rectangle 3,1 11,14" -fill "$dark" -stroke none -draw "rectangle 9,8 9,8" \
  -fill "$red" -stroke "$red" -draw "line 12,7 17,7" -draw "polygon 20,7 16,4 16,10" tool-exit.png

# The context menu: leave the view mode (a plain arrow pointer), pan, zoom, window zoom, fit.
item -fill "$paper" -stroke "$dark" -draw "polygon 4,1 4,13 7,10 9,15 11,14 9,9 13,9" menu-none.png
item -stroke "$blue" -draw "line 8,3 8,12" -draw "line 3,8 12,8" -fill "$blue" \
  -draw "polygon 8,0 5,3 11,3" -draw "polygon 8,15 5,12 11,12" \
  -draw "polygon 0,8 3,5 3,11" -draw "polygon 15,8 12,5 12,11" menu-pan.png
item -fill "$sky" -stroke "$dark" -draw "circle 6,6 6,2" -strokewidth 2 -draw "line 9,9 14,14" \
  -strokewidth 1 -stroke "$green" -draw "line 4,6 8,6" -draw "line 6,4 6,8" menu-zoom.png
item -fill none -stroke "$dark" -draw "stroke-dasharray 2 1 rectangle 0,0 10,9" \
  -fill "$sky" -draw "circle 10,10 10,7" -strokewidth 2 -draw "line 12,12 15,15" menu-windowzoom.png
item -fill "$paper" -stroke "$dark" -draw "rectangle 2,2 13,13" \
  -fill "$green" -stroke none -draw "polygon 3,13 7,7 10,11 12,9 13,13" \
  -stroke "$blue" -fill none -draw "polyline 0,3 0,0 3,0" -draw "polyline 12,0 15,0 15,3" \
  -draw "polyline 0,12 0,15 3,15" -draw "polyline 12,15 15,15 15,12" menu-fit.png

# Cursors: each line drawn twice, a wide white stroke under a black one.
# edged OUT LINES... -- MORE...: the lines edged, then MORE drawn over them.
edged() {
  local out=$1 lines=()
  shift
  while [ "$1" != "--" ]; do lines+=("$1"); shift; done
  shift
  cursor -fill none -stroke white -strokewidth 3 "${lines[@]}" -stroke black -strokewidth 1 \
    "${lines[@]}" "$@" "$out"
}
cross=(-draw "line 16,5 16,27" -draw "line 5,16 27,16")
# Pan: four arrows, hot spot in the centre (16, 16).
edged cursor-pan.png "${cross[@]}" -- -fill black -stroke white -strokewidth 1 \
  -draw "polygon 16,1 11,7 21,7" -draw "polygon 16,31 11,25 21,25" \
  -draw "polygon 1,16 7,11 7,21" -draw "polygon 31,16 25,11 25,21"
# Zoom: a magnifier with up and down arrows, hot spot in the lens (11, 11).
cursor -fill none -stroke white -strokewidth 4 -draw "circle 11,11 11,3" -draw "line 17,17 25,25" \
  -stroke black -strokewidth 2 -draw "circle 11,11 11,3" -strokewidth 3 -draw "line 17,17 25,25" \
  -strokewidth 1 -fill black -stroke white -draw "polygon 11,4 8,8 14,8" \
  -draw "polygon 11,18 8,14 14,14" cursor-zoom.png
# Window zoom: a cross with a small dashed rectangle, hot spot at the cross (16, 16).
edged cursor-windowzoom.png -draw "line 16,2 16,30" -draw "line 2,16 30,16" -- \
  -stroke black -strokewidth 1 -draw "stroke-dasharray 2 2 rectangle 19,19 29,27"
