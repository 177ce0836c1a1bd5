#pragma once
// A spot of the piece-placing puzzle: where the piece of the same Type belongs. A UI image
// (the piece's silhouette) with a box trigger collider, tagged "DropZone".

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class MG07_DropZone : public engine::Component {
 public:
  static constexpr const char* kTag = "DropZone";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("Type", &Self::Type).Add("isDone", &Self::isDone);
  }

  // Level building: the spot's rectangle takes its sprite's size (in the canvas's
  // reference pixels), and its box collider the rectangle's.
  void Resize();
  void ResetCollider();
  // The silhouette fades out (its piece covers it for good).
  void Fade();

  std::string Where() const;

  int Type = 1;
  bool isDone = false;  // a piece is placed here, or a hint is bringing one
};

}  // namespace piecewise
