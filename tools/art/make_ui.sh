#!/usr/bin/env bash
# Makes the user-interface sprites of Piecewise in content/sprites/ui/:
#   - icons: emoji taken from the Noto Color Emoji font (its colour bitmaps are read out
#     of the font's CBDT table by extract_emoji.py, nothing is redrawn), each placed
#     centred on a transparent 136 x 136 square; the empty star and "music off" are
#     derived from emoji with ImageMagick;
#   - buttons, badge, panel, switch, slider, piece shadow and paper texture: drawn with
#     ImageMagick in the house colours (orange primary with a darker 10 px lip, white
#     secondary with a grey lip, 420 x 140 with a 36 px corner radius).
#
#   tools/art/make_ui.sh           # writes content/sprites/ui/
#   tools/art/make_ui.sh OUTDIR    # writes somewhere else
#
# Needs (only for making the files, never for building or playing the game):
#   apt-get install fonts-noto-color-emoji python3-fonttools imagemagick optipng
# The list of sprites and their sizes is in tools/art/README.md.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/content/sprites/ui}"

# shellcheck source=tools/art/common.sh
. "$here/common.sh"
need optipng
[ -x /usr/bin/python3 ] || die "/usr/bin/python3 is missing"
/usr/bin/python3 -c 'import fontTools' 2>/dev/null || die "fontTools is missing (apt-get install python3-fonttools)"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# House colours
ORANGE_TOP='#FFA23A'; ORANGE='#FF8A1F'; ORANGE_LIP='#C9610C'
WHITE_BOTTOM='#F1F2F6'; GREY_LIP='#B8BCC8'; GREY_EDGE='#D6D9E1'
GREEN='#3CB46E'; GREEN_DARK='#2E9259'; RED='#E04F5F'

# ------------------------------------------------------------------------ emoji icons
# name=code point (hex). Every one of these is a Noto Color Emoji glyph.
EMOJI=(
  hand=1F446            # tutorial hand: backhand index pointing up
  star=2B50             # star, filled
  hint=1F4A1            # light bulb
  skip=23E9             # fast-forward button
  home=1F3E0            # house
  settings=2699         # gear
  sound_on=1F50A        # speaker, high volume
  sound_off=1F507       # speaker, muted
  music=1F3B5           # musical note
  vibration_on=1F4F3    # vibration mode
  vibration_off=1F4F4   # mobile phone off
  back=2B05             # left arrow
  replay=1F504          # anticlockwise arrows button
  next=25B6             # play button
  close=274C            # cross mark
  video=1F3AC           # clapper board: "watch a video" for rewards
  trophy=1F3C6          # trophy
  confetti=1F389        # party popper
  check=2705            # check mark button
)
/usr/bin/python3 "$here/extract_emoji.py" "$work/emoji" "${EMOJI[@]}" >/dev/null
for entry in "${EMOJI[@]}"; do
  name=${entry%%=*}
  "$IM" "$work/emoji/$name.png" -background none -gravity center -extent 136x136 \
    -strip "PNG32:$out/icon_$name.png"
done

# Empty star: the star's own outline shape, a warm grey rim around a lighter inside.
"$IM" "$out/icon_star.png" -alpha extract "$work/star_mask.png"
"$IM" "$work/star_mask.png" -morphology Erode Disk:7 "$work/star_inner.png"
"$IM" -size 136x136 xc:'#BDB6AA' "$work/star_mask.png" -alpha off -compose CopyOpacity -composite "$work/rim.png"
"$IM" -size 136x136 xc:'#E9E4DA' "$work/star_inner.png" -alpha off -compose CopyOpacity -composite "$work/inside.png"
"$IM" "$work/rim.png" "$work/inside.png" -compose Over -composite -strip "PNG32:$out/icon_star_empty.png"

# Music off: the note with a red stroke across it, edged in white so it reads on any colour.
"$IM" "$out/icon_music.png" \
  -stroke white -strokewidth 26 -draw "line 24,24 112,112" \
  -stroke "$RED" -strokewidth 14 -draw "line 24,24 112,112" \
  -strip "PNG32:$out/icon_music_off.png"

# --------------------------------------------------------------------------- buttons
# button OUT W H RADIUS TOP BOTTOM LIP EDGE PRESSED
#   A rounded body with a top-to-bottom gradient over a LIP-coloured 10 px bottom edge.
#   Pressed: the body moved down by the lip, and no lip, on the same canvas size.
#   EDGE: a 2 px outline colour, or "none".
button() {
  local out=$1 w=$2 h=$3 r=$4 top=$5 bottom=$6 lip=$7 edge=$8 pressed=$9
  local lipw=10 bh=$((h - 10)) y0=0
  [ "$pressed" = yes ] && y0=$lipw
  # body: gradient cut to a rounded rectangle
  "$IM" -size "${w}x${bh}" "gradient:$top-$bottom" \
    \( -size "${w}x${bh}" xc:none -fill white -draw "roundrectangle 0,0 $((w - 1)),$((bh - 1)) $r,$r" \) \
    -alpha off -compose CopyOpacity -composite "$work/body.png"
  if [ "$edge" != none ]; then
    "$IM" "$work/body.png" -fill none -stroke "$edge" -strokewidth 2 \
      -draw "roundrectangle 1,1 $((w - 2)),$((bh - 2)) $((r - 1)),$((r - 1))" "$work/body.png"
  fi
  # a soft shine across the upper part of the body
  "$IM" "$work/body.png" \
    \( -size "${w}x${bh}" xc:none -fill 'rgba(255,255,255,0.22)' \
       -draw "roundrectangle 14,7 $((w - 15)),$((bh * 45 / 100)) $((r * 2 / 3)),$((r * 2 / 3))" \) \
    -compose Over -composite "$work/body.png"
  if [ "$pressed" = yes ]; then
    "$IM" -size "${w}x${h}" xc:none "$work/body.png" -geometry "+0+$y0" -compose Over -composite \
      -strip "PNG32:$out"
  else
    "$IM" -size "${w}x${h}" xc:none -fill "$lip" \
      -draw "roundrectangle 0,$lipw $((w - 1)),$((h - 1)) $r,$r" \
      "$work/body.png" -geometry +0+0 -compose Over -composite -strip "PNG32:$out"
  fi
}

button "$out/button_primary.png"           420 140 36 "$ORANGE_TOP" "$ORANGE" "$ORANGE_LIP" none no
button "$out/button_primary_pressed.png"   420 140 36 "$ORANGE_TOP" "$ORANGE" "$ORANGE_LIP" none yes
button "$out/button_secondary.png"         420 140 36 white "$WHITE_BOTTOM" "$GREY_LIP" "$GREY_EDGE" no
button "$out/button_secondary_pressed.png" 420 140 36 white "$WHITE_BOTTOM" "$GREY_LIP" "$GREY_EDGE" yes
# square buttons for a single icon (top bar, hint and skip): 140 x 140, same radius
button "$out/button_icon_primary.png"           140 140 36 "$ORANGE_TOP" "$ORANGE" "$ORANGE_LIP" none no
button "$out/button_icon_primary_pressed.png"   140 140 36 "$ORANGE_TOP" "$ORANGE" "$ORANGE_LIP" none yes
button "$out/button_icon_secondary.png"         140 140 36 white "$WHITE_BOTTOM" "$GREY_LIP" "$GREY_EDGE" no
button "$out/button_icon_secondary_pressed.png" 140 140 36 white "$WHITE_BOTTOM" "$GREY_LIP" "$GREY_EDGE" yes
# the green one for confirming in dialogs
button "$out/button_success.png"           420 140 36 '#4FC982' "$GREEN" "$GREEN_DARK" none no
button "$out/button_success_pressed.png"   420 140 36 '#4FC982' "$GREEN" "$GREEN_DARK" none yes

# ---------------------------------------------------------------- badge, panel, shadow
# Round count badge: red disc with a white ring, 72 x 72.
"$IM" -size 72x72 xc:none -fill white -draw "circle 35.5,35.5 35.5,0.5" \
  -fill "$RED" -draw "circle 35.5,35.5 35.5,5.5" -strip "PNG32:$out/badge.png"

# Popup panel: white, 48 px corners, a hairline edge; 256 x 256, for stretching by its
# middle (keep 56 px at each side).
"$IM" -size 256x256 xc:none -fill white -stroke "$GREY_EDGE" -strokewidth 3 \
  -draw "roundrectangle 1.5,1.5 254.5,254.5 48,48" -strip "PNG32:$out/panel.png"

# Soft shadow under a lifted piece: a blurred rounded square, black at most 45 %,
# 256 x 256 with room for the blur; stretch it to the piece's size.
"$IM" -size 256x256 xc:none -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 40,40 215,215 40,40" \
  -channel A -blur 0x14 +channel -strip "PNG32:$out/shadow.png"

# ------------------------------------------------------------------ switch and slider
pill() {  # pill OUT W H COLOUR
  local out=$1 w=$2 h=$3 c=$4 r=$(($3 / 2))
  "$IM" -size "${w}x${h}" xc:none -fill "$c" \
    -draw "roundrectangle 0,0 $(($2 - 1)),$(($3 - 1)) $r,$r" -strip "PNG32:$out"
}
pill "$out/switch_on.png"  180 96 "$GREEN"    # background of the vibration switch, on
pill "$out/switch_off.png" 180 96 '#C4C8D2'   # and off
# switch handle: white disc with a soft shadow, 96 x 96 canvas
"$IM" -size 96x96 xc:none -fill 'rgba(0,0,0,0.35)' -draw "circle 48,51 48,11" \
  -channel A -blur 0x3 +channel \
  -fill white -draw "circle 48,47 48,9" -strip "PNG32:$out/switch_handle.png"
pill "$out/slider_track.png" 600 28 '#DADDE5'
pill "$out/slider_fill.png"  600 28 "$ORANGE"
# slider knob: white disc with an orange ring and a soft shadow, 80 x 80 canvas
"$IM" -size 80x80 xc:none -fill 'rgba(0,0,0,0.35)' -draw "circle 40,43 40,9" \
  -channel A -blur 0x3 +channel \
  -fill white -stroke "$ORANGE" -strokewidth 6 -draw "circle 40,39 40,10" \
  -strip "PNG32:$out/slider_knob.png"

# ---------------------------------------------------------------------- paper texture
# A warm off-white sheet with faint fibres, 256 x 256, tiling without seams (the noise is
# blurred with the edges wrapped around).
"$IM" -size 256x256 xc: -seed 7 +noise Random -channel G -separate +channel \
  -virtual-pixel tile -blur 0x1.2 -auto-level \
  \( +clone -virtual-pixel tile -motion-blur 0x6+20 \) -compose Multiply -composite \
  -auto-level -level 0%,100%,1.2 \
  +level 86%,100% -colorspace sRGB -type TrueColor \( -size 256x256 xc:"#F7F0E3" \) -compose Multiply -composite \
  -strip "PNG24:$out/paper.png"

# ------------------------------------------------------------------ chapter backdrops
# A soft vertical gradient per chapter, stretched over the whole view behind the level:
# chapter 1 warm sky, chapter 2 mint, chapter 3 lavender. Narrow and tall: only the
# vertical run of colour matters, and it is smooth under any stretch.
backdrop() {  # file top bottom
  "$IM" -size 16x512 "gradient:$2-$3" -strip "PNG24:$1"
}
backdrop "$out/backdrop_chapter1.png" '#FFD3AE' '#FFF6EA'
backdrop "$out/backdrop_chapter2.png" '#BDEBD6' '#F0FBF6'
backdrop "$out/backdrop_chapter3.png" '#D8CBF3' '#F7F3FD'

# ------------------------------------------------------------------------------ done
for f in "$out"/*.png; do optipng -quiet -o2 "$f"; done
total=0
for f in "$out"/*.png; do
  size=$(stat -c %s "$f"); total=$((total + size))
  printf 'make_ui: %-36s %9s %6d bytes\n' "$(basename "$f")" "$(identify -format '%wx%h' "$f")" "$size"
done
echo "make_ui: $(find "$out" -maxdepth 1 -name '*.png' | wc -l) sprites, $((total / 1024)) KB in $out"
