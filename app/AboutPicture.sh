#!/usr/bin/env bash
# Draws the about window's picture, AboutPicture.png: 342 x 167 pixels, 24-bit colour, no alpha.
# Needs ImageMagick and the DejaVu fonts. Run it from anywhere; it writes next to itself.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/AboutPicture.png"
convert -size 342x167 gradient:'#0f1d33-#24476e' \
  -fill black -stroke '#5c6f88' -strokewidth 1 -draw 'rectangle 12,14 152,152' \
  -fill none -stroke '#ff2a2a' -strokewidth 2 \
  -draw 'path "M 24,40 L 24,128 Q 24,140 36,140 L 128,140 Q 140,140 140,128 L 140,60 L 118,26 L 36,26 Q 24,26 24,40 Z"' \
  -draw 'circle 56,108 56,96' -draw 'circle 108,108 108,100' \
  -draw 'path "M 48,58 L 96,58 A 10,10 0 0 1 96,78 L 48,78 A 10,10 0 0 1 48,58 Z"' \
  -stroke '#ffd24a' -strokewidth 1 -draw 'line 36,140 56,120' -fill '#ffd24a' -draw 'circle 36,140 36,138' \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 30 -annotate +166+62 'Draftlux' \
  -fill '#c9d6e6' -font DejaVu-Sans -pointsize 11 \
  -annotate +168+88 'DXF import, cutting chains,' -annotate +168+103 'G-code and an OpenGL view' \
  -fill '#8fa3bd' -pointsize 10 -annotate +168+140 'Lumora  ·  Quadrel  ·  Tracemill' \
  -stroke '#ff2a2a' -strokewidth 2 -draw 'line 168,70 330,70' \
  -type TrueColor -strip -define png:exclude-chunks=date,time "PNG24:$out"
