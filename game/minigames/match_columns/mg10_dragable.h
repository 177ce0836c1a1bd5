#pragma once
// One item of the column-matching puzzle: a sprite with a box collider and a kinematic body
// (so that it reports trigger contacts with the zones), carrying its kind in `type`. The
// player drags it by the point first pressed; let go over a free zone it belongs to that
// zone and flies there, anywhere else it flies back to its own. Each arrival asks the
// controller whether the level is won.

#include <functional>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Collider2D;
}

namespace piecewise {

class MG10Dropzone;
class Minigame10;

class MG10Dragable : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  // While held the item is drawn above everything else of the level, a little larger.
  static constexpr int kHeldSortingOrder = 20;
  static constexpr int kFlyingSortingOrder = 10;
  static constexpr float kHeldScale = 1.06f;
  static constexpr float kLiftSeconds = 0.1f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("type", &Self::type).Add("parent", &Self::parent);
  }

  void Awake() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  // An item let go of in the middle of a drag goes home.
  void OnDisable() override;

  // Flies to the zone it belongs to; the win check runs when it arrives.
  engine::Tween MoveToParent();
  // Every flight of the item, the player's or a hint's: it stops the item's previous tween
  // and passes over the resting items, then `arrived` runs.
  engine::Tween FlyTo(engine::Vec3 to, float seconds, std::function<void()> arrived);
  // Level set-up: belongs to the zone and stands on it at once (the zone's side of the link
  // is left to the caller).
  void SetDropzoneParent(MG10Dropzone* dropzone);
  // The zone under the item now, the nearest when it overlaps several; none over open space.
  MG10Dropzone* ZoneUnder() const;
  bool held() const { return held_; }

  int type = 0;
  engine::Ref<MG10Dropzone> parent;

 private:
  std::string Where() const;
  std::optional<engine::Vec2> PointerInWorld();
  void Lift(bool up);
  // The hint took the item while it was held: it is the hint's now.
  bool TakenByHint() const;

  engine::Vec3 offsetMouse{0, 0, 0};
  engine::Ref<engine::Collider2D> collidedObject;
  engine::Ref<Minigame10> mg10;
  bool held_ = false;
  int restingOrder_ = 0;
  bool warnedNoCamera_ = false;
};

}  // namespace piecewise
