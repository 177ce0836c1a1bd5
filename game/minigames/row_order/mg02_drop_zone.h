#pragma once
// The row of the row-order puzzle: its child objects are its pictures, in the row's current
// order, and nothing else (a placeholder stands among them only while a picture is held).
// Child index i lies at slot ListInitPos[i].

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG02_Draggeable;
class Minigame02;

class MG02_DropZone : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("ListChildrents", &Self::ListChildrents)
        .Add("ListInitPos", &Self::ListInitPos)
        .Add("Minigame02", &Self::Minigame02);
  }

  void Start() override;

  // Level building, on the row in its solved order: the pictures and the slot of each child
  // index. A child that is not a picture is refused, by name, and nothing is recorded: such
  // a row could never be won. False when refused.
  bool SaveInitPos();

  // Glides every picture that is not held to the slot of its child index.
  void RebuildLayout();
  // Puts the first misplaced picture that is not held at its solved index. False when every
  // picture is in place (or held).
  bool Hint();

  // The slot of child index i; past the recorded slots, continued at the last spacing.
  engine::Vec3 SlotOf(int index) const;

  std::vector<engine::Ref<MG02_Draggeable>> ListChildrents;
  std::vector<engine::Vec3> ListInitPos;
  engine::Ref<piecewise::Minigame02> Minigame02;
};

}  // namespace piecewise
