/*
 * Plays a loaded level through the engine's own input state, so the game reacts as it would to a
 * finger. Callers get a screen point from PressPoint or ToScreen and pass it to Tap or DragAlong,
 * which feed one pointer state and then run one frame, so that no fed state is overwritten before
 * the game has seen it. Settle then runs frames until the tweens have finished, and HintLoop
 * alternates hint events with Settle, keeping its count in the shared LevelCheck.
 */
#include "tools/levels/check_play.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/contract/minigame.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

constexpr int kPressGrid = 9;  // press points tried across an object, each way

// Offsets across a box from its middle outwards, as fractions of its size.
std::vector<Vec2> MiddleOutwards() {
  std::vector<Vec2> at;
  for (int j = 1; j < kPressGrid; ++j)
    for (int i = 1; i < kPressGrid; ++i) {
      // Turns 1, 2, 3, 4 ... 8 into 0, -1, 1, -2 ... -4, so the offsets run from -4/9 to 3/9 and
      // stay inside the box, whose edges are at half its size.
      const int di = (i % 2 ? 1 : -1) * (i / 2), dj = (j % 2 ? 1 : -1) * (j / 2);
      at.push_back({static_cast<float>(di) / kPressGrid, static_cast<float>(dj) / kPressGrid});
    }
  return at;
}

}  // namespace

Vec2 CheckPlay::ToScreen(Vec2 world) {
  return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
}

std::optional<Vec2> CheckPlay::PressPoint(const engine::GameObject& object) const {
  if (const auto* collider = object.GetComponent<engine::Collider2D>()) {
    const engine::Rect box = collider->bounds();
    for (const Vec2 f : MiddleOutwards()) {
      const Vec2 at{box.x + box.w * (0.5f + f.x), box.y + box.h * (0.5f + f.y)};
      const auto hits = engine::Physics2D::OverlapPoint(at);
      // The object itself must be the front hit; a collider of another object there would take the
      // press.
      if (hits.empty() || &hits.front()->gameObject() != &object) continue;
      if (engine::HitTestUi(ToScreen(at))) continue;  // the user interface lies over it
      return ToScreen(at);
    }
    return std::nullopt;
  }
  // A user-interface element: its own rectangle about its position.
  const Vec2 middle = ToScreen(object.position().xy());
  const engine::Rect r = engine::RectOf(object);
  // Half the size is measured as a difference of two projected points, which brings in the
  // camera's scale and the direction of its axes.
  const Vec2 half = (ToScreen(object.position().xy() + Vec2{r.w, r.h} * 0.5f) - middle);
  for (const Vec2 f : MiddleOutwards()) {
    const Vec2 at{middle.x + 2 * half.x * f.x, middle.y + 2 * half.y * f.y};
    if (engine::IsPointerOver(object, at)) return at;
  }
  return std::nullopt;
}

void CheckPlay::DragAlong(const std::vector<Vec2>& path, float stepPixels) {
  if (path.empty()) return;
  engine::Input::Feed(path.front(), true);
  Tick();
  for (std::size_t k = 1; k < path.size(); ++k) {
    const Vec2 from = path[k - 1], to = path[k];
    // Rounding up keeps a step within the limit: 100 px at 45 gives 3 steps of 33.3 px. Two equal
    // points still get one frame.
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from).Length() / stepPixels)));
    for (int s = 1; s <= steps; ++s) {
      engine::Input::Feed(from + (to - from) * (static_cast<float>(s) / steps), true);
      Tick();
    }
  }
  engine::Input::Feed(path.back(), false);
  Tick();
}

void CheckPlay::Tap(Vec2 at) {
  engine::Input::Feed(at, true);
  Tick();
  engine::Input::Feed(at, false);
  Tick();
}

void CheckPlay::HoldStill() {
  engine::Input::Feed(engine::Input::mousePosition(), engine::Input::GetMouseButton());
  Tick();  // one frame runs one fixed step
}

std::string CheckPlay::Settle(int mostFrames) {
  engine::TweenSystem* tweens = engine::TweenSystem::Current();
  for (int i = 0; i < mostFrames; ++i) {
    // The frame comes before the test, so tweens started by the last move or hint get to run.
    Tick();
    if (!tweens || tweens->finishingCount() == 0) return {};
  }
  return "still moving " + std::to_string(mostFrames) + " frames after the last move (" +
         std::to_string(tweens->finishingCount()) + " tweens to finish)";
}

std::string CheckPlay::HintLoop(int most) {
  while (!controller_.won() && out_.hints < most) {
    EventHandler::ExecuteEvent(EventID::m_on_hint);
    // Counted before settling, so an error names the hint that did not come to rest.
    ++out_.hints;
    if (std::string error = Settle(); !error.empty()) return "after hint " + std::to_string(out_.hints) + ": " + error;
  }
  if (!controller_.won()) return "not won after " + std::to_string(out_.hints) + " hints";
  return {};
}

}  // namespace piecewise::levels
