#pragma once
// The pictures and the layout of a pair-sorting level: one card a kind ("item_<k>", the
// kind's drawing on a white card with a thin rim, so that it reads on the tray and kinds
// differ in outline) and the tray every zone shares ("tray", two wells side by side).
// Zones lie in rows of two (up to four zones) or three, reading order from the top left,
// the last row centred.

#include <filesystem>
#include <string>

#include "engine/math.h"
#include "tools/levels/level_art.h"
#include "tools/levels/sort_pairs/recipe.h"

namespace piecewise::levels {

struct PairLayout {
  int zones = 0;
  int columns = 0;
  int rows = 0;
  float item = 0;  // a card's side, world units
  float gap = 0;   // between the wells and round them
  float trayWidth = 0, trayHeight = 0;
  float stepX = 0, stepY = 0;
  float centreY = 0;
  engine::Vec2 ZoneCentre(int zone) const;
  // Slot k (0 or 1) of a zone, about the zone's centre.
  engine::Vec2 SlotOffset(int k) const;
};
PairLayout LayoutPairs(int zones);

LevelArt MakeSortPairsArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot);

}  // namespace piecewise::levels
