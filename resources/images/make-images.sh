#!/usr/bin/env bash
# Draws the main tool bar strip (bitmap 9007: thirteen 58x32 images on the
# mask colour pure green) and icon 9033 (32x32, 16x16) with ImageMagick.
# Drawn without anti-aliasing so that the mask colour stays exact.
set -euo pipefail
cd "$(dirname "$0")"
FONT=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
[ -f "$FONT" ] || FONT=/usr/share/fonts/truetype/fonts-japanese-gothic.ttf
ink='#203060'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# tile <n> <label> <draw arguments...>: pictogram in the upper 20 rows, label below.
tile() {
  local n=$1 label=$2; shift 2
  convert -size 58x32 xc:'#00ff00' +antialias "$@" \
    -fill "$ink" -stroke none -font "$FONT" -pointsize 10 -gravity south -annotate +0+0 "$label" \
    "$tmp/$n.png"
}

tile 00 開く -stroke "$ink" -fill '#f0c040' -draw 'polygon 19,5 26,5 28,7 39,7 39,19 19,19' \
  -fill '#f8dc78' -draw 'polygon 22,10 42,10 39,19 19,19'
tile 01 保存 -stroke "$ink" -fill '#3060c0' -draw 'rectangle 20,2 38,19' \
  -fill white -draw 'rectangle 23,3 35,9' -fill '#c0c0c0' -draw 'rectangle 24,13 34,19'
tile 02 地図設定 -stroke "$ink" -fill white -draw 'polygon 21,2 33,2 37,6 37,19 21,19' \
  -stroke '#3070c0' -draw 'line 24,8 34,8' -draw 'line 24,11 34,11' -draw 'line 24,14 31,14'
tile 03 基準点 -stroke '#c02020' -fill white -strokewidth 2 -draw 'polygon 29,3 37,17 21,17' \
  -stroke none -fill '#c02020' -draw 'rectangle 28,11 30,13'
tile 04 筆界点 -stroke '#2050c0' -fill none -strokewidth 2 -draw 'circle 29,11 29,5' \
  -strokewidth 1 -draw 'line 29,3 29,19' -draw 'line 21,11 37,11'
tile 05 仮行政界 -stroke '#c02020' -strokewidth 2 -draw 'line 14,16 20,12' -draw 'line 24,10 30,7' \
  -draw 'line 34,8 40,11' -draw 'line 43,13 46,15'
tile 06 筆界線 -stroke '#2050c0' -strokewidth 2 -fill none -draw 'polyline 14,17 22,6 32,13 44,4' \
  -stroke "$ink" -fill white -strokewidth 1 -draw 'rectangle 13,16 15,18' -draw 'rectangle 21,5 23,7' \
  -draw 'rectangle 31,12 33,14' -draw 'rectangle 43,3 45,5'
tile 07 筆 -stroke "$ink" -fill '#f0d0f0' -draw 'polygon 17,4 36,2 42,14 24,19 15,13' \
  -stroke none -fill '#c020c0' -font "$FONT" -pointsize 9 -annotate +24+4 '12'
tile 08 図郭 -stroke '#707070' -fill none -draw 'rectangle 17,2 41,19' \
  -draw 'line 29,2 29,19' -draw 'line 17,10 41,10'
tile 09 チェック -stroke '#208040' -strokewidth 3 -fill none -draw 'polyline 20,10 27,17 39,3'
tile 10 表示設定 -stroke "$ink" -fill '#ff4040' -draw 'rectangle 16,4 24,12' -fill '#40c040' \
  -draw 'rectangle 25,8 33,16' -fill '#4060ff' -draw 'rectangle 34,4 42,12'
tile 11 印刷 -stroke "$ink" -fill white -draw 'rectangle 23,2 35,8' -fill '#a0a0b0' \
  -draw 'rectangle 18,8 40,16' -fill white -draw 'rectangle 23,13 35,19'
tile 12 終了 -stroke '#a02020' -fill '#e04040' -draw 'circle 29,10 29,2' \
  -stroke white -strokewidth 2 -draw 'line 25,6 33,14' -draw 'line 33,6 25,14'

convert "$tmp"/{00,01,02,03,04,05,06,07,08,09,10,11,12}.png +append +repage -type Palette PNG8:bmp9007.png

# Icon 9033: a map sheet with a parcel and a datum mark.
icon() {
  local s=$1
  convert -size 32x32 xc:none \
    -stroke "$ink" -strokewidth 2 -fill '#f4f0dc' -draw 'rectangle 2,2 29,29' \
    -stroke '#2050c0' -strokewidth 2 -fill '#d8e8ff' -draw 'polygon 7,22 12,7 25,10 23,25' \
    -stroke none -fill '#c02020' -draw 'polygon 16,12 20,19 12,19' \
    -resize "${s}x${s}" "PNG32:ico9033-$s.png"
}
icon 32
icon 16
