#pragma once
// The reference canvas fitted into an output of any shape: scaled by the same factor both
// ways and centred, never stretched. Canvas points have their origin at the bottom-left;
// output pixels at the top-left.

#include <algorithm>

#include "engine/math.h"

namespace platform {

struct Letterbox {
  engine::Vec2 canvas{1080, 1920};
  float scale = 1;
  engine::Vec2 offset{};  // output pixels of the canvas's top-left corner

  static Letterbox Fit(engine::Vec2 canvas, engine::Vec2 output) {
    Letterbox l;
    l.canvas = canvas;
    l.scale =
        canvas.x > 0 && canvas.y > 0 ? std::min(output.x / canvas.x, output.y / canvas.y) : 1.0f;
    l.offset = {(output.x - canvas.x * l.scale) * 0.5f, (output.y - canvas.y * l.scale) * 0.5f};
    return l;
  }
  engine::Vec2 ToOutput(engine::Vec2 p) const {
    return {offset.x + p.x * scale, offset.y + (canvas.y - p.y) * scale};
  }
  // A direction (no offset), y flipped.
  engine::Vec2 ToOutputVector(engine::Vec2 v) const { return {v.x * scale, -v.y * scale}; }
  engine::Vec2 ToCanvas(engine::Vec2 out) const {
    return {(out.x - offset.x) / scale, canvas.y - (out.y - offset.y) / scale};
  }
};

}  // namespace platform
