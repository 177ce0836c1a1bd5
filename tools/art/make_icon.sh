#!/usr/bin/env bash
# Draws the application icon from the game's own art: the torn pieces of the first level
# coming together on an orange tile, one piece still lifted above its place with a soft
# shadow. Writes the hicolor sizes into packaging/icons/. A development tool (ImageMagick);
# its output is committed, so building and packaging need no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/art/common.sh
need bc

pieces=content/sprites/levels/Level_01
out=packaging/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

canvas=1024
# Each piece's centre in the solved picture in pixels (100 per world unit, y down), from
# the level's scene; the picture's middle lands on the tile's middle.
centres=("1 -113 -86.5" "2 79.5 -209" "3 9.5 132" "4 104.5 24.5")
mid_x=0; mid_y=-32
lifted=2; lift_dx=46; lift_dy=-40; lift_turn=14

"$IM" -size ${canvas}x${canvas} xc:none "$work/board.png"
"$IM" -size ${canvas}x${canvas} xc:none "$work/top.png"
for entry in "${centres[@]}"; do
  read -r i x y <<<"$entry"
  turn=0
  if [ "$i" = "$lifted" ]; then
    x=$(echo "$x + $lift_dx" | bc); y=$(echo "$y + $lift_dy" | bc); turn=$lift_turn
  fi
  "$IM" "$pieces/piece_$i.png" -background none -rotate "$turn" +repage "$work/p.png"
  w=$(identify -format %w "$work/p.png"); h=$(identify -format %h "$work/p.png")
  left=$(echo "($canvas / 2 + $x - $mid_x - $w / 2) / 1" | bc)
  top=$(echo "($canvas / 2 + $y - $mid_y - $h / 2) / 1" | bc)
  if [ "$i" = "$lifted" ]; then
    "$IM" "$work/p.png" -fill black -colorize 100 -channel A -evaluate multiply 0.4 +channel \
      -background none -gravity center -extent $((w + 80))x$((h + 80)) -blur 0x12 "$work/s.png"
    "$IM" "$work/top.png" "$work/s.png" -geometry "+$((left - 40 + 14))+$((top - 40 + 26))" -composite \
      "$work/p.png" -geometry "+${left}+${top}" -composite "$work/top.png"
  else
    "$IM" "$work/board.png" "$work/p.png" -geometry "+${left}+${top}" -composite "$work/board.png"
  fi
done

# The tile: a rounded square in the house orange, lighter at the top.
"$IM" -size ${canvas}x${canvas} gradient:'#FFB04D-#FF8A1F' \
  \( -size ${canvas}x${canvas} xc:black -fill white -draw "roundrectangle 24,24 999,999 190,190" \) \
  -alpha off -compose CopyOpacity -composite "$work/tile.png"
"$IM" "$work/tile.png" \( "$work/board.png" "$work/top.png" -composite -trim +repage -resize 760x760 \) \
  -gravity center -compose Over -composite "$work/icon.png"

for n in 16 22 24 32 48 64 128 256 512; do
  "$IM" "$work/icon.png" -filter Lanczos -resize ${n}x${n} -depth 8 -strip "$out/${n}x${n}.png"
  optipng -quiet -o2 "$out/${n}x${n}.png" 2>/dev/null || true
done
echo "icons written to $out"
