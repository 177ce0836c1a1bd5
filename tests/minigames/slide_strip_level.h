#pragma once
// A compact description of a sliding-strip level for the tests, laid out as the level tool
// lays it out (see game/minigames/slide_strip/cover_dragable.h).

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace minigametest {

struct StripPlan {
  std::string name;         // the frame object; its strip is "<name>/Strip"
  engine::Vec2 frame{0, 0};  // the frame's world position (and so its right x)
  float start = 0;          // the authored tile's centre, from the frame's x
  float tile = 4;           // one tile's width; the window is as wide
  float distCheck = 0.5f;
  float scale = 1;          // the frame's x scale
  // The Min marker's authored x, from the frame; by default the left edge of a solved tile.
  float marker = -2;
  bool noStrip = false;     // cover names no strip
};

engine::Json StripLevelScene(const std::vector<StripPlan>& strips, bool tutorial = false);

}  // namespace minigametest
