#!/usr/bin/env bash
# Draws the contents tree's six 16x16 item pictures and the tree menu's five pictures, each
# also at twice the size as NAME@2x.png (../draw-twice.sh).
# Run from anywhere; needs ImageMagick's convert. The PNG files are committed beside it.
set -euo pipefail
tree="$(cd "$(dirname "$0")" && pwd)"
menu="$tree/../menu"
. "$tree/../draw-twice.sh"
mk() { picture 16 16 xc:none "$@"; }

book=(-fill '#2f5d9e' -stroke '#1d3a66' -draw 'rectangle 3,2 12,13'
      -fill '#d9c08a' -stroke none -draw 'rectangle 4,13 12,14'
      -stroke '#9fc2ef' -draw 'line 5,3 5,12')
openbook=(-fill white -stroke '#1d3a66' -draw 'polygon 1,4 7,5 7,14 1,13'
          -draw 'polygon 14,4 8,5 8,14 14,13' -stroke '#7f8fa8'
          -draw 'line 2,7 6,8' -draw 'line 2,10 6,11' -draw 'line 9,8 13,7' -draw 'line 9,11 13,10')
page=(-fill white -stroke '#5a5a5a' -draw 'polygon 3,1 10,1 13,4 13,14 3,14'
      -fill '#d8d8d8' -draw 'polygon 10,1 10,4 13,4')
lines=(-draw 'line 5,7 11,7' -draw 'line 5,9 11,9' -draw 'line 5,11 11,11')
tick=(-stroke '#d01010' -strokewidth 2 -fill none -draw 'polyline 8,11 10,14 15,7')

mk "${book[@]}" "$tree/book.png"
mk "${book[@]}" "${tick[@]}" "$tree/book-selected.png"
mk "${page[@]}" -stroke '#8a8a8a' "${lines[@]}" "$tree/page.png"
mk "${page[@]}" -stroke '#d01010' "${lines[@]}" "$tree/page-selected.png"
mk "${openbook[@]}" "$tree/openbook.png"
mk "${openbook[@]}" "${tick[@]}" "$tree/openbook-selected.png"

arrow=(-fill '#2f7d32' -stroke '#1b4d1d' -draw 'polygon 2,8 8,2 8,5 14,5 14,11 8,11 8,14')
mk "${arrow[@]}" "$menu/back.png"
mk "${arrow[@]}" -flop "$menu/forward.png"
mk -stroke '#1d3a66' -strokewidth 2 -fill '#cfe3ff' -draw 'circle 6,6 6,2' \
   -draw 'line 9,9 14,14' "$menu/search.png"
box=(-fill white -stroke '#1d3a66' -draw 'rectangle 2,2 13,13' -draw 'line 5,8 10,8')
mk "${box[@]}" -draw 'line 8,5 8,10' "$menu/expand.png"
mk "${box[@]}" "$menu/collapse.png"
