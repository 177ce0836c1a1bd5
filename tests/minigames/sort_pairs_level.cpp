/*
 * Builds the scene JSON of a pair-sorting board from a table of kinds. Zones come first, with
 * their slot points as children, then the items as top-level objects, then the optional tutorial
 * hand. Slots, items and hand find each other by name, so the numbering of zones and items here
 * has to agree with every reference made to them. The position helpers are shared with the tests,
 * which aim the pointer by them.
 */
#include "tests/minigames/sort_pairs_level.h"

namespace minigametest {
namespace {

engine::Json Ref(const std::string& path) {
  return {{"ref", path}};
}

}  // namespace

engine::Vec2 PairZoneAt(int zone) {
  return {zone % 2 == 0 ? -2.6f : 2.6f, 6.0f - 3.5f * static_cast<float>(zone / 2)};
}

engine::Vec2 PairSlotAt(int zone, int slot) {
  return PairZoneAt(zone) + engine::Vec2{slot == 0 ? -0.9f : 0.9f, 0};
}

engine::Json PairLevelScene(const PairLevel& level) {
  engine::Json objects = engine::Json::array();
  objects.push_back({{"name", "Minigame09"}, {"components", {{{"type", "Minigame09"}}}}});
  engine::Json items = engine::Json::array();
  int n = 0;
  for (int z = 0; z < static_cast<int>(level.zones.size()); ++z) {
    const std::string zone = "Zone_" + std::to_string(z + 1);
    engine::Json slots = engine::Json::array();
    engine::Json points = engine::Json::array();
    for (int s = 0; s < static_cast<int>(level.zones[z].size()); ++s) {
      const std::string point = "Slot_" + std::to_string(s + 1);
      // The point is a child of the zone, so it takes the offset from the zone's centre, while the
      // item below takes the world position.
      const engine::Vec2 at = PairSlotAt(z, s) - PairZoneAt(z);
      points.push_back({{"name", point}, {"position", {at.x, at.y, 0}}});
      const int kind = level.zones[z][s];
      engine::Json child = nullptr;
      if (kind > 0) {
        // The number rises only for filled slots, so a free slot leaves no gap in the names.
        const std::string item = "Item_" + std::to_string(++n);
        child = Ref(item);
        const engine::Vec2 rest = PairSlotAt(z, s);
        items.push_back({{"name", item},
                         {"position", {rest.x, rest.y, 0}},
                         {"components",
                          {{{"type", "SpriteRenderer"}, {"fields", {{"sortingOrder", 2}}}},
                           {{"type", "BoxCollider2D"}, {"fields", {{"size", {1.4, 1.4}}}}},
                           {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
                           {{"type", "MG09_DragableItem"},
                            {"fields",
                             {{"type", kind},
                              {"moveSpeed", level.moveSpeed},
                              {"dropzoneParent", Ref(zone)},
                              {"rightPos", {rest.x, rest.y}}}}}}}});
      }
      slots.push_back({{"point", Ref(zone + "/" + point)}, {"child", child}});
    }
    const engine::Vec2 at = PairZoneAt(z);
    objects.push_back(
        {{"name", zone},
         {"position", {at.x, at.y, 0}},
         {"children", points},
         {"components",
          {{{"type", "SpriteRenderer"}},
           {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {3.6, 2.0}}}}},
           {{"type", "MG09_Dropzone"}, {"fields", {{"listSlots", slots}}}}}}});
  }
  for (auto& item : items) objects.push_back(item);
  if (level.tutorialFrom >= 0) {
    // Counts the items in the zones before tutorialFrom to get the start item's name: with zones
    // {1, 0}, {1, 0} and tutorialFrom 1, one item comes before, so the hand starts at Item_2. The
    // chosen zone must hold an item, or the name would belong to a later zone or to nothing.
    int first = 0;
    for (int z = 0; z < level.tutorialFrom; ++z)
      for (int kind : level.zones[z]) first += kind > 0;
    objects.push_back(
        {{"name", "Tutorial"},
         {"children", {{{"name", "Hand"}, {"components", {{{"type", "SpriteRenderer"}}}}}}},
         {"components",
          {{{"type", "Minigame09Tutorial"},
            {"fields",
             {{"emptyDropzone", Ref("Zone_" + std::to_string(level.tutorialTo + 1))},
              {"startItem", Ref("Item_" + std::to_string(first + 1))}}}}}}});
  }
  return {{"objects", objects}};
}

}  // namespace minigametest
