#pragma once
// One place of a zone of the pair-sorting puzzle: the point an item rests on, and the item
// that rests there (none while the place is free). Authored inside its zone's list.

#include "engine/scene/game_object.h"
#include "engine/scene/record_codec.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG09_DragableItem;

struct MG09_Slot {
  static void ReflectRecord(engine::RecordFields<MG09_Slot>& f) {
    f.Add("point", &MG09_Slot::point).Add("child", &MG09_Slot::child);
  }

  engine::Ref<engine::GameObject> point;
  engine::Ref<MG09_DragableItem> child;
};

}  // namespace piecewise
