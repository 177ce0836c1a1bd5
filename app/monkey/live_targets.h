#pragma once
// What a player could touch right now: the controls a press would reach (on top at the
// point where they are drawn) and the live objects of the level that touches reach (their
// colliders). Points are world units of the main camera, as script steps take them.
//
// Finding whether a control is on top costs a hit test of the whole interface, so each
// list is looked for only when it is first asked for, and AnyControl stops at the first.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace piecewise {

struct LiveTarget {
  std::string path;  // the object path a "click" step names
  engine::Vec2 world;
};

// The game as it is when this is made; make a new one after the game has moved on.
class LiveTargets {
 public:
  LiveTargets();
  // Nothing to touch anywhere (for checks of what follows from that).
  static LiveTargets Nothing();

  // Interactable buttons, toggles and sliders on top.
  const std::vector<LiveTarget>& controls();
  // Active objects with an enabled collider, on the screen.
  const std::vector<LiveTarget>& pieces();
  bool AnyControl();
  // The part of the world the main camera shows; none without a camera.
  const std::optional<engine::Rect>& view() const { return view_; }

 private:
  std::optional<engine::Rect> view_;
  std::optional<std::vector<LiveTarget>> controls_, pieces_;
};

}  // namespace piecewise
