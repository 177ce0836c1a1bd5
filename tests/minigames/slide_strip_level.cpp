/*
 * Turns strip plans into the scene JSON a test level loads: the controller first, then one frame
 * per plan with its strip and Min marker as children. Components point at other objects by path,
 * such as "A/Strip", so two plans sharing a name would make those paths ambiguous.
 */
#include "tests/minigames/slide_strip_level.h"

namespace minigametest {

using engine::Json;

Json StripLevelScene(const std::vector<StripPlan>& strips, bool tutorial) {
  Json objects = Json::array();
  Json controller = {{"type", "Minigame03"}};
  if (tutorial) controller["fields"] = {{"tutorial", {{"ref", "Tutorial"}}}};
  objects.push_back({{"name", "Minigame03"}, {"components", {controller}}});
  for (const StripPlan& s : strips) {
    // Collider and mask take this width in the frame's own units, and the frame's x scale then
    // applies to both: a tile of 4 at scale 0.5 leaves a window 2 world units wide.
    const float window = s.tile;
    Json strip = {{"name", "Strip"},
                  {"position", {s.start, 0, 0}},
                  {"components",
                   {{{"type", "SpriteRenderer"},
                     {"fields",
                      {{"sprite", "sandbox/checker"},
                       {"drawMode", "tiled"},
                       {"size", {s.tile, 1}},
                       {"sortingOrder", 1}}}}}}};
    Json marker = {{"name", "Min"}, {"position", {s.marker, 0, 0}}};
    Json cover = {{"rightPosition", {s.frame.x, s.frame.y}},
                  {"min", {{"ref", s.name + "/Min"}}},
                  {"distCheck", s.distCheck}};
    // Leaving the key out altogether gives a cover without a strip.
    if (!s.noStrip) cover["cover"] = {{"ref", s.name + "/Strip"}};
    objects.push_back(
        {{"name", s.name},
         {"position", {s.frame.x, s.frame.y, 0}},
         {"scale", {s.scale, 1, 1}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"fields", {{"size", {window, 1}}}}},
           {{"type", "RectMask"}, {"fields", {{"rect", {-window / 2, -0.5, window, 1}}}}},
           {{"type", "CoverDragable"}, {"fields", cover}}}},
         {"children", {strip, marker}}});
  }
  if (tutorial)
    objects.push_back({{"name", "Tutorial"}, {"position", {0, 0, 0}}});
  return {{"objects", objects}};
}

}  // namespace minigametest
