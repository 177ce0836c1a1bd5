#pragma once
// A compact description of a column-sorting level and its scene, laid out as the level
// tool lays it out (see game/minigames/column_sort/minigame04.h): columns "Column<i>" 3
// world units apart, items "Item<i>_<k>" (column i, slot k from the bottom) of 1 x 1.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace minigametest {

struct SortColumn {
  int count = 3;
  std::vector<int> items;  // kinds, bottom first
};

struct SortLevel {
  std::vector<SortColumn> columns;
  bool autoConfuse = false;
};

constexpr float kSortSpaceY = 1.2f;
constexpr float kSortBaseY = -4.0f;
constexpr float kSortColumnGap = 3.0f;

engine::Json SortLevelScene(const SortLevel& level);
// Where a column stands and where its slot k lies, in world units.
float SortColumnX(const SortLevel& level, int column);
engine::Vec2 SortSlot(const SortLevel& level, int column, int k);

}  // namespace minigametest
