#pragma once
// The play area: the part of the world every level is laid out in, on the 1080 x 1920
// reference screen (one world unit is 100 reference pixels). It is the full width of that
// screen and the band between the gameplay screen's top bar and its bottom buttons, which sit
// above a banner of the height the shipped ad settings report. The main camera shows all of it on
// every screen shape, and a dragged piece stays wholly inside it.

#include "engine/math.h"

namespace piecewise {

struct PlayArea {
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr float kPixelsPerUnit = 100;
  // Reference pixels the gameplay screen takes at the top, and above the banner at the bottom.
  static constexpr float kTopBarHeight = 210;
  static constexpr float kBottomBarHeight = 190;
  static constexpr float kReferenceBannerHeight = 84;

  static constexpr float kLeft = -kReferenceWidth / 2 / kPixelsPerUnit;
  static constexpr float kRight = -kLeft;
  static constexpr float kTop = (kReferenceHeight / 2 - kTopBarHeight) / kPixelsPerUnit;
  static constexpr float kBottom =
      (kReferenceBannerHeight + kBottomBarHeight - kReferenceHeight / 2) / kPixelsPerUnit;

  // The play area in world units.
  static constexpr engine::Rect World() { return {kLeft, kBottom, kRight - kLeft, kTop - kBottom}; }

  // Where a piece drawn over `bounds` (world units) at `position` may go when it is moved to
  // `to`: the nearest point that keeps all of `bounds` inside the play area. A piece larger
  // than the area along an axis is centred on it along that axis.
  static engine::Vec2 Clamp(engine::Rect bounds, engine::Vec2 position, engine::Vec2 to) {
    return ClampInto(World(), bounds, position, to);
  }
  // The same inside another area (world units).
  static engine::Vec2 ClampInto(engine::Rect area, engine::Rect bounds, engine::Vec2 position,
                                engine::Vec2 to);
  // The shift that brings `bounds` inside `area`, or centres it there along an axis where it is
  // larger.
  static engine::Vec2 OffsetInto(engine::Rect area, engine::Rect bounds);
  // The part of `area` inside the play area (the play area itself when they do not meet).
  static engine::Rect Within(engine::Rect area);
};

// How the main camera shows the play area on a screen of `screen` pixels whose top
// `takenTop` and bottom `takenBottom` pixels are covered by the screen's bars: as large as
// fits in the band left, centred in it.
struct CameraFit {
  float orthographicSize = 0;
  engine::Vec2 position;

  static CameraFit For(engine::Vec2 screen, float takenTop, float takenBottom);
};

}  // namespace piecewise
