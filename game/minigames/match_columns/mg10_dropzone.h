#pragma once
// One zone of the column-matching puzzle: a slot drawn as a sprite with a 2D trigger
// collider, holding at most one item. `type` is the kind that belongs here in the solution;
// only the hint reads it.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG10Dragable;

class MG10Dropzone : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("type", &Self::type).Add("childrent", &Self::childrent).Add("isDone", &Self::isDone);
  }

  // The item now belongs to this zone (both sides of the link are set).
  void SetChild(MG10Dragable* child);
  bool IsFree() const { return !childrent; }

  int type = 0;
  engine::Ref<MG10Dragable> childrent;
  bool isDone = false;
};

}  // namespace piecewise
