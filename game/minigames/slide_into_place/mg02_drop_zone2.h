#pragma once
// Level building for the slide puzzle. With every piece lying in its right place,
// SaveRightPos records each piece's place and lays a target zone there: a copy of the
// `hold` template, beside it under the same parent. Play never calls it.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG02_Draggeable2;

class MG02_DropZone2 : public engine::Component {
 public:
  // Objects whose name holds this are target zones (the template and its copies).
  static constexpr const char* kZoneName = "HoldZone";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("listDraggeables", &Self::listDraggeables).Add("hold", &Self::hold);
  }

  void SaveRightPos();

  std::vector<engine::Ref<MG02_Draggeable2>> listDraggeables;
  engine::Ref<engine::GameObject> hold;
};

}  // namespace piecewise
