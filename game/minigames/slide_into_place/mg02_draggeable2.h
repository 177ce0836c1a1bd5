#pragma once
// One piece of the slide puzzle: a UI picture that moves only sideways. It carries a box
// collider and a kinematic body, so that it reports trigger contacts with the target zones.
// Let go while it lies over a target zone and horizontally closer than checkRange to its
// right place, it glides there and is done for good.

#include "engine/input/pointer_event_data.h"
#include "engine/math.h"
#include "engine/physics/box_collider2d.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class Minigame02_2;

class MG02_Draggeable2 : public engine::Component {
 public:
  static constexpr float kSnapSeconds = 0.2f;
  // A held piece is drawn a little larger, as if lifted off the board.
  static constexpr float kLiftScale = 1.06f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("rightPos", &Self::rightPos)
        .Add("checkRange", &Self::checkRange)
        .Add("minigame02", &Self::minigame02)
        .Add("isDone", &Self::isDone)
        .Add("offset", &Self::offset)
        .Add("col", &Self::col);
  }

  void Start() override;

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  // A piece held when it is switched off is put down where it is.
  void OnDisable() override;

  // Snaps the piece home when it lies close enough to its right place.
  void CheckRightPos();
  // The piece glides to its right place and is done: by a hint (whose glide takes no input)
  // or by a drop close enough.
  void SnapHome(bool byHint);

  // The box collider of a target zone the piece overlaps now, if any.
  engine::BoxCollider2D* ZoneUnder() const;

  engine::Vec2 rightPos{};
  float checkRange = 0.5f;
  engine::Ref<Minigame02_2> minigame02;
  bool isDone = false;
  engine::Vec3 offset{};
  engine::Ref<engine::BoxCollider2D> col;

 private:
  std::string Where() const;
  void PutDown();
  bool dragging_ = false;  // the drag under way picked this piece up
};

}  // namespace piecewise
