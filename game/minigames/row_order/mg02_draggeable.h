#pragma once
// One picture of the row-order puzzle: a UI element (a rectangle with a child image that
// catches the press) receiving the UI drag events. While held it leaves the row, lifted
// above it, and a placeholder keeps its gap; on release it drops into the gap.

#include <string>

#include "engine/input/pointer_event_data.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
}

namespace piecewise {

class MG02_DropZone;
class Minigame02;

class MG02_Draggeable : public engine::Component {
 public:
  static constexpr float kGlideSeconds = 0.2f;
  static constexpr float kLiftScale = 1.06f;
  static constexpr const char* kPlaceholderName = "PlaceHolder";
  // The picture's own image child, and the soft shadow shown under it while it is held.
  static constexpr const char* kImageName = "Image";
  static constexpr const char* kShadowName = "Shadow";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("type", &Self::type)
        .Add("placeHolder", &Self::placeHolder)
        .Add("DropZoneParent", &Self::DropZoneParent)
        .Add("Dragging", &Self::Dragging)
        .Add("ZAxis", &Self::ZAxis);
  }

  void Start() override;

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // A picture switched off while held goes back into its gap.
  void OnDisable() override;

  // Follows the pointer and moves the gap under it.
  void MoveObject(engine::Vec3 newVec);
  // Glides to the slot of its child index; the glide ends in a win test.
  virtual void RebuildUI();
  // The glide itself (stopping any move under way first); none when the picture has no row.
  engine::Tween Glide();

  // Level building: the rectangle takes the size of the child image's sprite.
  void Resize();

  // The child index the gap would take with the picture at x (the row as it is now).
  int GapIndexFor(float x) const;

  engine::GameObject* ParentTransform() const { return parentTransform_.get(); }

  int type = 0;
  engine::Ref<engine::GameObject> placeHolder;
  engine::Ref<MG02_DropZone> DropZoneParent;
  bool Dragging = false;
  float ZAxis = 0;

 private:
  piecewise::Minigame02* Controller() const;
  engine::Image* Face() const;
  void ShowShadow(bool on);
  std::string Where() const;
  void Drop();
  engine::Ref<engine::GameObject> parentTransform_;
};

}  // namespace piecewise
