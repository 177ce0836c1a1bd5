#pragma once
// A compact pair-sorting level for tests: zones in two columns from the top, each with two
// slots holding a kind (from 1) or 0 for free, laid out as the level tool lays a level out
// (see game/minigames/sort_pairs/minigame09.h).

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace minigametest {

struct PairLevel {
  std::vector<std::vector<int>> zones;
  float moveSpeed = 0.5f;
  // A "Tutorial" hand from the first item of `tutorialFrom` (a zone index) to `tutorialTo`.
  int tutorialFrom = -1;
  int tutorialTo = 0;
};

engine::Vec2 PairZoneAt(int zone);
engine::Vec2 PairSlotAt(int zone, int slot);
// Items are named Item_<n> in zone order, slot order.
engine::Json PairLevelScene(const PairLevel& level);

}  // namespace minigametest
