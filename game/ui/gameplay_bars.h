#pragma once
// What the gameplay screen covers on a screen of a given size: its top bar, and at the
// bottom the banner with the hint and skip buttons above it. The main camera keeps the play
// area in the band left between them; the bottom bar lifts itself above the banner.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

// Screen pixels per canvas unit of the gameplay screen (its canvas is fitted by
// AddRenderCamera2Canvas and FixResolution).
float GameplayCanvasScale(engine::Vec2 screen);

// The banner height the ad manager reports (reference pixels of the full screen width),
// 0 without an ad manager.
float ReportedBannerHeight();
// The banner's height in screen pixels: it spans the screen's width, so its height grows
// with the width.
float BannerPixels(engine::Vec2 screen, float reportedHeight);

struct ScreenBars {
  float top = 0;     // screen pixels covered at the top
  float bottom = 0;  // screen pixels covered at the bottom, banner included
  float banner = 0;  // of which the banner
};
ScreenBars GameplayBarsOn(engine::Vec2 screen, float reportedBannerHeight);

// On the gameplay screen's bottom bar: keeps it just above the banner, however tall the
// banner is, so that the banner covers no button.
class BottomBarAboveBanner : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}
  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  void Place();
};

// On the main camera: shows the whole play area in the band the gameplay screen leaves,
// and follows the screen when its size or the banner changes.
class PlayAreaCamera : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();
};

}  // namespace piecewise
