#!/usr/bin/env bash
# Draws the plot view's tool button images (22x22, transparent) with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
S=22
ink='#203060'
lens() {  # magnifier: glass and handle
  echo "-stroke '$ink' -strokewidth 2 -fill '#d8e8ff' -draw 'circle 9,9 9,3' -strokewidth 3 -draw 'line 13,13 19,19'"
}
make() { local name=$1; shift; eval convert -size ${S}x${S} xc:none "$@" "PNG32:$name.png"; }

make skv8400 -stroke "'$ink'" -strokewidth 1 -fill none -draw "'rectangle 2,2 19,19'" \
  -fill "'#80a0e0'" -draw "'rectangle 6,6 15,15'" \
  -fill "'$ink'" -draw "'polygon 2,2 7,2 2,7'" -draw "'polygon 19,2 14,2 19,7'" \
  -draw "'polygon 2,19 7,19 2,14'" -draw "'polygon 19,19 14,19 19,14'"
make skv8403 "$(lens)" -stroke "'$ink'" -strokewidth 2 -draw "'line 6,9 12,9'" -draw "'line 9,6 9,12'"
make skv8404 "$(lens)" -stroke "'$ink'" -strokewidth 2 -draw "'line 6,9 12,9'"
make skv8405 -stroke "'#c03030'" -strokewidth 1 -fill none -draw "'stroke-dasharray 2 2 rectangle 1,1 20,14'" \
  -stroke "'$ink'" -strokewidth 2 -fill "'#d8e8ff'" -draw "'circle 12,12 12,8'" -strokewidth 3 -draw "'line 15,15 20,20'"
make skv8406 -stroke "'$ink'" -strokewidth 2 -draw "'line 11,3 11,18'" -draw "'line 3,11 18,11'" \
  -fill "'$ink'" -strokewidth 1 -draw "'polygon 11,1 7,5 15,5'" -draw "'polygon 11,21 7,17 15,17'" \
  -draw "'polygon 1,11 5,7 5,15'" -draw "'polygon 21,11 17,7 17,15'"
make skv8407 -stroke "'$ink'" -strokewidth 2 -fill none -draw "'arc 5,5 19,19 180,450'" \
  -fill "'$ink'" -strokewidth 1 -draw "'polygon 1,12 9,12 5,6'"
make skv8408 -stroke "'$ink'" -strokewidth 1 -fill white -draw "'polygon 5,2 5,18 9,14 12,20 14,19 11,13 16,13'"
make skv8409 -stroke "'#207030'" -strokewidth 2 -fill none -draw "'arc 4,4 18,18 20,330'" \
  -fill "'#207030'" -strokewidth 1 -draw "'polygon 14,1 20,7 13,9'"
make skv840a -stroke "'$ink'" -strokewidth 1 -fill none -draw "'circle 11,11 11,5'" \
  -draw "'line 11,1 11,21'" -draw "'line 1,11 21,11'" -fill "'#c03030'" -stroke none -draw "'circle 11,11 11,9'"
