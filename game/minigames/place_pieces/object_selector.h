#pragma once
// Grabbing a piece by touching beside it: an object whose own collider lies behind the
// pieces over the whole play area takes the presses that miss every piece, and hands the
// move to the nearest piece that can still be dragged within selectRange of the finger.
// That piece is lifted, dragged and released exactly as if it had been pressed itself.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG07_DraggeableItem;

class ObjectSelector : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("selectRange", &Self::selectRange).Add("dragItemLayer", &Self::dragItemLayer);
  }

  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnDisable() override;

  // The nearest piece that can still be dragged whose centre lies within selectRange of the
  // world point (strictly), or none.
  MG07_DraggeableItem* NearestDraggable(engine::Vec2 world) const;
  MG07_DraggeableItem* selected() const { return itemSelected.get(); }

  float selectRange = 3.0f;
  engine::LayerMask dragItemLayer;

 private:
  void FindItems();
  engine::Ref<MG07_DraggeableItem> itemSelected;
  std::vector<engine::Ref<MG07_DraggeableItem>> items;
};

}  // namespace piecewise
