#pragma once
// The main camera's view in world units. Without a main camera every answer is (0, 0) and
// an error is logged.

#include "engine/math.h"

namespace piecewise {

struct CameraInfo {
  // The x and y of the main camera's world position.
  static engine::Vec2 Position();
  // The world point under the top-right corner of the screen: half the visible width and
  // height when the camera sits on the origin.
  static engine::Vec2 HaftSize();
  // Twice HaftSize.
  static engine::Vec2 Size();
};

}  // namespace piecewise
