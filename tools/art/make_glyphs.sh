#!/usr/bin/env bash
# Makes the white glyphs that every round icon button wears, in content/sprites/ui/:
# one look for all of them, a white glyph with a soft dark-orange shade below it on the
# orange icon button. Home, settings and hint are the silhouettes of their emoji icons
# (already in content/sprites/ui/, made by make_ui.sh); back, skip and close are drawn here
# as plain shapes, because their emoji are pictures of a button themselves.
#
#   tools/art/make_glyphs.sh           # writes content/sprites/ui/glyph_*.png
#
# Needs ImageMagick and optipng, only for making the files.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/content/sprites/ui}"
# shellcheck source=tools/art/common.sh
. "$here/common.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

SHADE='#B8560A'

# shade IN OUT: the white glyph over its shade, moved 5 px down, on a 136 x 136 square
shade() {
  "$IM" "$1" -fill white -colorize 100 "$work/white.png"
  "$IM" "$1" -fill "$SHADE" -colorize 100 -channel A -evaluate multiply 0.55 +channel "$work/dark.png"
  "$IM" -size 136x136 xc:none "$work/dark.png" -geometry +0+5 -compose Over -composite \
    "$work/white.png" -geometry +0+0 -compose Over -composite -strip "PNG32:$2"
  optipng -quiet -o2 "$2" 2>/dev/null || true
}

for name in home settings hint; do
  "$IM" "$out/icon_$name.png" -trim +repage -resize 100x100 -background none -gravity center -extent 136x136 \
    "$work/$name.png"
  shade "$work/$name.png" "$out/glyph_$name.png"
done

"$IM" -size 136x136 xc:none -fill white -stroke white -strokewidth 10 -stroke-linejoin round \
  -draw "polygon 20,68 64,26 64,50 114,50 114,86 64,86 64,110" "$work/back.png" 2>/dev/null ||
  "$IM" -size 136x136 xc:none -fill white -stroke white -strokewidth 10 \
    -draw "polygon 20,68 64,26 64,50 114,50 114,86 64,86 64,110" "$work/back.png"
shade "$work/back.png" "$out/glyph_back.png"

"$IM" -size 136x136 xc:none -fill white -stroke white -strokewidth 10 \
  -draw "polygon 18,30 66,68 18,106" -draw "polygon 66,30 114,68 66,106" "$work/skip.png"
shade "$work/skip.png" "$out/glyph_skip.png"

"$IM" -size 136x136 xc:none -stroke white -strokewidth 24 -draw "stroke-linecap round line 36,36 100,100" \
  -draw "stroke-linecap round line 100,36 36,100" "$work/close.png"
shade "$work/close.png" "$out/glyph_close.png"
echo "glyphs written to $out"
