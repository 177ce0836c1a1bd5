#pragma once
// The pointing hand of the first pair-sorting level. It glides again and again from the
// start item to the empty zone; once an item lies in that zone it points from that item's
// partner to the zone instead, and it goes when the zone is a pair. Its picture is a child
// with no collider, so that it never catches a press meant for an item.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG09_Dropzone;
class MG09_DragableItem;

class Minigame09Tutorial : public engine::Component {
 public:
  static constexpr float kGlideSeconds = 2.0f;
  static constexpr float kFirstDelaySeconds = 1.0f;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("emptyDropzone", &Self::emptyDropzone).Add("startItem", &Self::startItem);
  }

  void Start() override;
  // At each release of the pointer: gone once the zone is a pair, else pointing from the
  // partner of the zone's first item (when it has one) to the zone.
  void Update() override;

  engine::Ref<MG09_Dropzone> emptyDropzone;
  engine::Ref<MG09_DragableItem> startItem;

 private:
  void GlideFrom(const MG09_DragableItem& item, float delay);
};

}  // namespace piecewise
