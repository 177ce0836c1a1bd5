/*
 * Builds the Json scene of a column-sorting level from a SortLevel, so that a test can state a
 * board as lists of kinds. SortLevelScene makes one Column per entry, Column makes its Base and
 * one Item per kind, and the two position functions give the same geometry to the scene and to
 * tests that aim the pointer. Nothing is checked here: a column may be given more items than its
 * count.
 */
#include "tests/minigames/minigame04_level.h"

namespace minigametest {

using engine::Json;

// The row is centred on x = 0: three columns stand at -3, 0 and 3, four at -4.5, -1.5, 1.5 and
// 4.5.
float SortColumnX(const SortLevel& level, int column) {
  const float n = static_cast<float>(level.columns.size());
  return (static_cast<float>(column) - (n - 1) / 2) * kSortColumnGap;
}

// Slot 0 already lies one step above the base, at -4 + 1.2 = -2.8, and slot 2 at -4 + 3.6 = -0.4.
engine::Vec2 SortSlot(const SortLevel& level, int column, int k) {
  return {SortColumnX(level, column), kSortBaseY + kSortSpaceY * static_cast<float>(k + 1)};
}

namespace {

// A rect transform's anchoredPosition places its object (the transform follows it).
Json Rect(float w, float h, engine::Vec2 at = {}) {
  return {{"type", "RectTransform"},
          {"fields", {{"sizeDelta", {w, h}}, {"anchoredPosition", {at.x, at.y}}}}};
}

Json Item(const SortLevel& level, int column, int k, int kind) {
  const engine::Vec2 at = SortSlot(level, column, k);
  // Items are children of their column, so the world slot is turned back into an offset from the
  // column's own place.
  const float x = at.x - SortColumnX(level, column);
  return {{"name", "Item" + std::to_string(column) + "_" + std::to_string(k)},
          {"components",
           {Rect(1, 1, {x, at.y - kSortBaseY}),
            {{"type", "Image"}},
            {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
            {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
            {{"type", "MG04_DraggeableItem"}, {"fields", {{"type", kind}}}}}}};
}

Json Column(const SortLevel& level, int i) {
  const SortColumn& c = level.columns[static_cast<std::size_t>(i)];
  const std::string name = "Column" + std::to_string(i);
  // Three slots give a box 4.2 high; the offset of half that makes it rise from the base.
  const float height = kSortSpaceY + static_cast<float>(c.count);
  Json children = Json::array();
  children.push_back({{"name", "Base"},
                      {"components",
                       {Rect(1.4f, 0.3f), {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}}}});
  // Items follow Base, so slot k is child k + 1.
  for (std::size_t k = 0; k < c.items.size(); ++k)
    children.push_back(Item(level, i, static_cast<int>(k), c.items[k]));
  return {{"name", name},
          {"tag", "DropZone"},
          {"components",
           {Rect(1.4f, 0.3f, {SortColumnX(level, i), kSortBaseY}),
            {{"type", "BoxCollider2D"},
             {"fields", {{"isTrigger", true}, {"size", {1.6, height}}, {"offset", {0, height / 2}}}}},
            {{"type", "MG04_DropZone"},
             {"fields",
              {{"rootTransform", {{"ref", "Minigame04/" + name}}},
               {"spaceY", kSortSpaceY},
               {"count", c.count},
               {"completeImage", {{"ref", "Minigame04/" + name + "/Base"}}}}}}}},
          {"children", children}};
}

}  // namespace

Json SortLevelScene(const SortLevel& level) {
  Json columns = Json::array();
  for (int i = 0; i < static_cast<int>(level.columns.size()); ++i) columns.push_back(Column(level, i));
  return {{"objects",
           {{{"name", "Minigame04"},
             {"components",
              {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
               Rect(10.8f, 19.2f),
               {{"type", "Minigame04"}, {"fields", {{"autoConfuse", level.autoConfuse}}}}}},
             {"children", columns}}}}};
}

}  // namespace minigametest
