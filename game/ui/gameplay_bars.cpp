/*
 * Turns the screen size and the reported banner height into the pixels covered at the top and
 * bottom, then applies them in two places: BottomBarAboveBanner moves its bar in canvas units, and
 * PlayAreaCamera sets its camera's size and position. Both take the banner from
 * ReportedBannerHeight and BannerPixels, so they agree on where it ends. Neither keeps a result:
 * they recompute each frame, which is how a resized screen or a changed banner gets through
 * without an event.
 */
#include "game/ui/gameplay_bars.h"

#include "engine/render/camera.h"
#include "engine/scene/first_active_of_type.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/core/play_area.h"
#include "game/services/max_manager.h"
#include "game/ui/canvas_fit.h"
#include "game/ui/gameplay_screen.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(BottomBarAboveBanner)
ENGINE_REGISTER_COMPONENT(PlayAreaCamera)

namespace {
// The gameplay template's canvas scaler: the reference canvas, matched half by width and
// half by height, then fitted to the screen's shape.
constexpr float kAuthoredMatch = 0.5f;
}  // namespace

float GameplayCanvasScale(engine::Vec2 screen) {
  // The screen's own canvas once it exists: it keeps the fitting it got at start-up.
  if (engine::World::HasCurrent())
    if (auto* screenObject = engine::FirstActiveOfType<pfb_Gameplay>(engine::World::Current()))
      if (auto* scaler = screenObject->gameObject().GetComponent<engine::CanvasScaler>())
        return scaler->ScaleFactor(screen);
  // With no active gameplay screen a temporary scaler is set up from the reference size, so the
  // camera can be fitted before that screen appears.
  engine::CanvasScaler scaler;
  scaler.referenceResolution = {PlayArea::kReferenceWidth, PlayArea::kReferenceHeight};
  scaler.matchWidthOrHeight = FittedMatch(kAuthoredMatch, screen);
  return scaler.ScaleFactor(screen);
}

float ReportedBannerHeight() {
  if (!engine::World::HasCurrent()) return 0;
  const MaxManager* ads = engine::FirstActiveOfType<MaxManager>(engine::World::Current());
  return ads ? ads->GetBannerHeight() : 0.0f;
}

// On a screen twice as wide as the reference, a reported 100 becomes 200 pixels; zero or a
// negative report gives 0.
float BannerPixels(engine::Vec2 screen, float reportedHeight) {
  return reportedHeight > 0 ? reportedHeight * screen.x / PlayArea::kReferenceWidth : 0.0f;
}

ScreenBars GameplayBarsOn(engine::Vec2 screen, float reportedBannerHeight) {
  const float scale = GameplayCanvasScale(screen);
  ScreenBars bars;
  bars.banner = BannerPixels(screen, reportedBannerHeight);
  // Bar heights are in canvas units and need the scale, while the banner is already in pixels and
  // is added unscaled.
  bars.top = PlayArea::kTopBarHeight * scale;
  bars.bottom = bars.banner + PlayArea::kBottomBarHeight * scale;
  return bars;
}

void BottomBarAboveBanner::Place() {
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  const float scale = canvas->scaleFactor();
  // The scale divides below, so nothing is placed until it is positive.
  if (scale <= 0) return;
  // Anchored positions are in canvas units, so pixels are divided back: 120 pixels at scale 2 are
  // 60 units.
  const float banner = BannerPixels(engine::Camera::ScreenSize(), ReportedBannerHeight()) / scale;
  // Anchored to the bottom edge; the bar's pivot is its centre.
  rect->SetSizeDelta({rect->sizeDelta().x, PlayArea::kBottomBarHeight});
  rect->SetAnchoredPosition({rect->anchoredPosition().x, banner + PlayArea::kBottomBarHeight / 2});
}

void PlayAreaCamera::Fit() {
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Vec2 screen = engine::Camera::ScreenSize();
  const ScreenBars bars = GameplayBarsOn(screen, ReportedBannerHeight());
  const CameraFit fit = CameraFit::For(screen, bars.top, bars.bottom);
  camera->orthographicSize = fit.orthographicSize;
  const engine::Vec3 at = gameObject().position();
  // Writes the position only when x or y changes, and keeps the camera's own z.
  if (at.x != fit.position.x || at.y != fit.position.y)
    gameObject().SetPosition({fit.position.x, fit.position.y, at.z});
}

}  // namespace piecewise
