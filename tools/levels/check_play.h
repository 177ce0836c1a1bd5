#pragma once
// What every kind's check does with a loaded level, written once: find where a press on an
// object lands, drag along a path or tap as a finger would (through the real input path),
// hold still for a fixed step, let the level settle, and ask hints in a bounded loop.
// Screen points are in pixels of the reference screen (1080 x 1920).

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/levels/level_check.h"
#include "tools/levels/level_session.h"

namespace engine {
class GameObject;
}

namespace piecewise {
class Minigame;
}

namespace piecewise::levels {

// A finger moves at most this many reference pixels a frame while it drags.
inline constexpr float kDragStepPixels = 45;
// Frames a level may take to come to rest after a move or a hint (10 s).
inline constexpr int kMostSettleFrames = 600;

// One level loaded for one way of winning it.
class CheckPlay {
 public:
  CheckPlay(LevelSession& session, Minigame& controller, LevelCheck& out)
      : session_(session), controller_(controller), out_(out) {}

  LevelSession& session() { return session_; }
  Minigame& controller() { return controller_; }
  template <class Controller>
  Controller& controllerAs() {
    return dynamic_cast<Controller&>(controller_);
  }
  LevelCheck& out() { return out_; }

  // One frame.
  void Tick() { session_.Tick(); }

  // Where a press would land on `object`, as the input router sees it: a point inside the
  // object's 2D collider where it is the topmost collider and no user-interface element lies
  // over it, or, for a user-interface element, a point inside it that hits it (or one of its
  // children). Points nearer the middle are tried first. None when no such point exists.
  std::optional<engine::Vec2> PressPoint(const engine::GameObject& object) const;

  // Presses at the path's first point, moves through the others in steps of at most
  // `stepPixels` a frame, and lets go at the last one.
  void DragAlong(const std::vector<engine::Vec2>& path, float stepPixels = kDragStepPixels);
  // A press and a release at one point, a frame apart.
  void Tap(engine::Vec2 at);
  // Keeps the pointer where it is (held or not) for one fixed step, so that contacts begun
  // by the last move have registered.
  void HoldStill();

  // Frames until the level is at rest: no tween that will finish and no delayed call
  // pending (endless loops such as a tutorial hand do not count). Empty when it came to
  // rest within `mostFrames`, else why not.
  std::string Settle(int mostFrames = kMostSettleFrames);

  // Raises hints, letting the level settle after each, until it is won or `most` hints have
  // been raised; counts them in out().hints. Empty when won.
  std::string HintLoop(int most);

  // The world point as a screen point, through the main camera.
  static engine::Vec2 ToScreen(engine::Vec2 world);

 private:
  LevelSession& session_;
  Minigame& controller_;
  LevelCheck& out_;
};

}  // namespace piecewise::levels
