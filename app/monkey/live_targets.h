#pragma once
// What a player could touch right now: the controls a press would reach (on top at the
// point where they are drawn) and the live objects of the level that touches reach (their
// colliders). Points are world units of the main camera, as script steps take them.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace piecewise {

struct LiveTarget {
  std::string path;  // the object path a "click" step names
  engine::Vec2 world;
};

struct LiveTargets {
  std::vector<LiveTarget> controls;  // interactable buttons, toggles and sliders on top
  std::vector<LiveTarget> pieces;    // active objects with an enabled collider, on screen
  // The part of the world the main camera shows; none without a camera.
  std::optional<engine::Rect> view;
};

LiveTargets FindLiveTargets();

}  // namespace piecewise
