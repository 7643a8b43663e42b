#!/usr/bin/env bash
# Draws the about box's banner with ImageMagick, also at twice the size as banner@2x.png
# (../draw-twice.sh).
set -euo pipefail
cd "$(dirname "$0")"
. ../draw-twice.sh
picture 360 72 gradient:'#0f3060'-'#5f8fc8' \
  -fill '#ffffff' -stroke none -draw "polygon 20,18 44,14 44,58 20,62" -draw "polygon 48,14 72,18 72,62 48,58" \
  -stroke '#7f9fc8' -draw "line 24,26 40,23" -draw "line 24,34 40,31" -draw "line 52,23 68,26" -draw "line 52,31 68,34" \
  -stroke none -fill '#ffffff' -font DejaVu-Sans-Bold -pointsize 26 -annotate +92+44 "qmqManual" \
  -fill '#e0dfe3' -font DejaVu-Sans -pointsize 12 -annotate +94+62 "electronic manual reader" \
  -depth 8 banner.png
