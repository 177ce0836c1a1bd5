#pragma once
// Where a level lies on the portrait screen. The camera shows 10.8 x 19.2 world units
// around the origin (orthographic size 9.6) and a sprite pixel is a hundredth of a unit.
// The top bar, the hint and skip buttons and the banner take the screen's edges, so the
// pieces keep to the middle: the solved picture a little above the centre, the scattered
// pieces around it.

#include <cmath>

#include "engine/math.h"
#include "game/core/play_area.h"

namespace piecewise::levels {

constexpr float kPixelsPerUnit = 100;

// The part of the reference screen (1080 x 1920 pixels, 10.8 x 19.2 units) a puzzle has to
// itself: the game's play area, between the top bar and the hint and skip buttons over the
// banner. The camera shows all of it on every screen shape.
constexpr engine::Rect kReferencePlayArea = ::piecewise::PlayArea::World();

// The largest a torn-paper picture is drawn, in sprite pixels: most of the play area's
// width, so that the finished picture fills the screen. Its scattered pieces lie all over
// the play area, the picture's own place included.
constexpr int kPictureMostWidth = 860;
constexpr int kPictureMostHeight = 960;
// The least share of the play area's width a finished torn-paper picture spans.
constexpr float kPictureLeastWidthShare = 0.7f;

// World rectangles (lower-left corner and size).
struct PlayArea {
  // The solved picture is centred here.
  engine::Vec2 pictureCentre{0, 0.4f};
  // Every scattered piece lies wholly inside this, tilt included.
  engine::Rect scatter{-5.0f, -6.6f, 10.0f, 14.0f};
  // A dragged piece's position is kept inside this (the ClampBot and ClampTop corners).
  engine::Rect drag{-4.6f, -7.0f, 9.2f, 14.2f};
};

// The torn-paper board: the picture in the middle of the play area, the scatter over all
// of it but a thin margin, and a dragged piece's position kept where the piece stays on it.
inline PlayArea BoardArea() {
  const engine::Rect& a = kReferencePlayArea;
  return {{a.x + a.w / 2, a.y + a.h / 2},
          {a.x + 0.1f, a.y + 0.1f, a.w - 0.2f, a.h - 0.2f},
          {a.x + 0.5f, a.y + 0.5f, a.w - 1.0f, a.h - 1.0f}};
}

// World units to a tenth of a sprite pixel: finer than anything shows, and the scene file
// stays readable.
inline float TidyUnits(double v) {
  return static_cast<float>(std::round(v * 1000) / 1000);
}

// The size a torn-paper picture is drawn at: as large as fits, keeping its shape.
struct PixelSize2 {
  int width = 0, height = 0;
};
PixelSize2 FittedPictureSize(int width, int height);

}  // namespace piecewise::levels
