#!/usr/bin/env bash
# Imports the pictures of the puzzles from the public-domain Open Clip Art
# Library as shipped by Debian, and writes them as small PNGs with transparency to
# content/sprites/pictures/<name>.png.
#
#   tools/art/import_pictures.sh           # writes content/sprites/pictures/
#   tools/art/import_pictures.sh OUTDIR    # writes somewhere else
#
# Needs (only for importing, never for building or playing the game):
#   apt-get install openclipart-svg librsvg2-bin imagemagick pngquant optipng
#
# Each picture is rendered from its SVG at 1600 px, trimmed to its drawing, scaled to fit
# 800 x 800 (keeping its shape), given an 8 px transparent margin so that no stroke touches
# the edge, then reduced to a palette with pngquant and squeezed with optipng.
# The source list below is the record of what was used; content/CREDITS repeats it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/content/sprites/pictures}"
src=/usr/share/openclipart/svg
MAX=800
MARGIN=8

# shellcheck source=tools/art/common.sh
. "$here/common.sh"
need rsvg-convert pngquant optipng
[ -d "$src" ] || die "$src is missing (apt-get install openclipart-svg)"
mkdir -p "$out"

# name            source file, under /usr/share/openclipart/svg/ (package openclipart-svg)
PICTURES="
lion              animals/mammals/big_cats/leone_01_architetto_fran_01.svg
tiger             animals/mammals/big_cats/tigre04_architetto_franc_01.svg
elephant          animals/mammals/elefante01_architetto_fr_01.svg
beagle            animals/mammals/dogs/beagle_copper_ganson.svg
cow               animals/mammals/vacca_pezzata_rossa_val_01.svg
sheep             animals/mammals/pecora_architetto_france_01.svg
rooster           animals/birds/gallo_di_profilo_archite_01.svg
owl               animals/birds/gufo_civetta_architetto__01.svg
fish              animals/fish/pescetto_arancione_archi_01.svg
house             buildings/homes/house_christoph_brill_01.svg
cottage           buildings/homes/casa_verde_architetto_fr_01.svg
chalet            buildings/homes/home0.svg
car               transportation/vehicles/car.svg
tractor           transportation/vehicles/trattore_architetto_fran_01.svg
sailboat          people/sailing_kids.svg
strawberry        food/fruit/strawberry_simple.svg
pineapple         food/fruit/pineapple.svg
watermelon        food/fruit/watermelon_simple.svg
cherries          food/fruit/cherries.svg
grapes            food/fruit/grapes_simple.svg
sunflower         plants/flowers/sun_flower_ganson.svg
autumn_tree       plants/fall_coloured_tree_geral_01.svg
autumn_landscape  plants/fall_scene_in_a_circle_a_01.svg
# sliding strips
castle            buildings/ch_teau-fort_01.svg
fire_station      buildings/firestation_mimooh_01.svg
country_school    buildings/school_country__abiclipa_01.svg
beach_trip        transportation/beach_trip_ganson.svg
# turn upright (Upright_NN)
teddy_bear        recreation/toys/teddybear_jarno_vasamaa_.svg
butterfly         animals/bugs/butterfly_jonvdveen_01.svg
balloons          recreation/party/balloons_01.svg
tree_frog         animals/red-eye_frog_mirko_maisc_01.svg
# scrolling textures
toy_train         recreation/toys/kiddy_train_orlando_kara_.svg
river_landscape   unsorted/landscape_near_the_river_01.svg
farfalla          animals/bugs/farfalla_butterfly_fra1.svg
# pair sorting (Pair_NN)
apple             food/fruit/apple.svg
bananas           food/fruit/bananas_nicu_buculei_01.svg
pear              food/fruit/green_pear_01.svg
lemon             food/fruit/lemon_whole_ganson.svg
ladybug           animals/bugs/ladybug_01.svg
penguin           animals/birds/new_penguin_charles_mcco_01.svg
rubber_duck       recreation/toys/rubber_duck1_ganson.svg
umbrella          tools/umbrella.svg
guitar            recreation/music/guitar_ganson.svg
"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
total=0
count=0
while read -r name file; do
  [ -n "$name" ] || continue
  case "$name" in \#*) continue ;; esac  # a comment line naming the puzzle kind below it
  svg="$src/$file"
  [ -f "$svg" ] || die "$svg is missing"
  rsvg-convert -w 1600 -h 1600 -a "$svg" -o "$work/big.png"
  "$IM" "$work/big.png" -trim +repage -filter Lanczos \
    -resize "$((MAX - 2 * MARGIN))x$((MAX - 2 * MARGIN))>" \
    -bordercolor none -border "$MARGIN" -strip "PNG32:$work/$name.png"
  pngquant --quality 55-85 --speed 1 --strip --force --output "$out/$name.png" "$work/$name.png"
  optipng -quiet -o2 "$out/$name.png"
  size=$(stat -c %s "$out/$name.png")
  total=$((total + size)); count=$((count + 1))
  printf 'import_pictures: %-18s %s  %6d bytes  <- %s\n' "$name.png" \
    "$(identify -format '%wx%h' "$out/$name.png")" "$size" "$file"
done <<<"$PICTURES"
echo "import_pictures: $count pictures, $((total / 1024)) KB in $out"
