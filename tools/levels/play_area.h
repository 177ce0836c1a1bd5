#pragma once
// Where a torn-paper level lies on the portrait screen. The camera shows 10.8 x 19.2 world
// units around the origin (orthographic size 9.6) and a sprite pixel is a hundredth of a
// unit. The top bar, the hint and skip buttons and the banner take the screen's edges, so
// the pieces keep to the middle: the solved picture a little above the centre, the
// scattered pieces around it.

#include <cmath>

#include "engine/math.h"

namespace piecewise::levels {

constexpr float kPixelsPerUnit = 100;

// The largest the solved picture is drawn, in sprite pixels. Its pieces then leave bands
// above and below it for the scatter.
constexpr int kPictureMostWidth = 760;
constexpr int kPictureMostHeight = 600;

// World rectangles (lower-left corner and size).
struct PlayArea {
  // The solved picture is centred here.
  engine::Vec2 pictureCentre{0, 0.4f};
  // Every scattered piece lies wholly inside this, tilt included.
  engine::Rect scatter{-5.0f, -6.6f, 10.0f, 14.0f};
  // A dragged piece's position is kept inside this (the ClampBot and ClampTop corners).
  engine::Rect drag{-4.6f, -7.0f, 9.2f, 14.2f};
};

// World units to a tenth of a sprite pixel: finer than anything shows, and the scene file
// stays readable.
inline float TidyUnits(double v) {
  return static_cast<float>(std::round(v * 1000) / 1000);
}

// The size the picture is drawn at: its own, or shrunk to fit, keeping its shape.
struct PixelSize2 {
  int width = 0, height = 0;
};
PixelSize2 FittedPictureSize(int width, int height);

}  // namespace piecewise::levels
