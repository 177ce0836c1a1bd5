#pragma once
// One column of the column-sorting puzzle: `count` slots stacked upwards from its base
// point, `spaceY` apart, the lowest one step above the base. Its items are its child
// objects, bottom first; besides them the column holds exactly one child, its base
// picture. The column object is tagged "DropZone" and carries the trigger that dragged
// items touch.

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace piecewise {

class MG04_DraggeableItem;
class Minigame04;

class MG04_DropZone : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("rootTransform", &Self::rootTransform)
        .Add("spaceY", &Self::spaceY)
        .Add("count", &Self::count)
        .Add("ListChildren", &Self::ListChildren)
        .Add("ListInitPosition", &Self::ListInitPosition)
        .Add("Minigame04", &Self::Minigame04)
        .Add("completeImage", &Self::completeImage)
        .Add("completeColor", &Self::completeColor);
  }

  void Start() override;

  // Slot k of the column (any k, so that an overfull column still stacks its items).
  engine::Vec3 SlotPosition(int k) const;
  // Lays the column out at once: its slots, its items from its children, each in its slot.
  void SaveInitPosition();
  // Glides the top item into its slot; it is the only one that may be dragged.
  void RebuildLayout();
  void OnResetDraggingChildren();
  bool IsMaxPosition() const;
  // Holds items of one kind only (true when empty).
  bool IsFullType() const;
  // Full and of one kind: the column is done.
  bool IsComplete() const;
  // Shows whether the column is done.
  void ShowComplete();

  // Level building: ListChildren from the child items, in child order.
  void SaveChildren();
  // Level building: the trigger reaches from the base over every slot, keeping its width.
  void ResetCollider();

  engine::Ref<engine::RectTransform> rootTransform;
  float spaceY = 1;
  int count = 4;
  std::vector<engine::Ref<MG04_DraggeableItem>> ListChildren;
  std::vector<engine::Vec3> ListInitPosition;
  engine::Ref<piecewise::Minigame04> Minigame04;
  // Tinted with completeColor while the column is done (the base picture, usually).
  engine::Ref<engine::Image> completeImage;
  engine::Color completeColor{0.55f, 1.0f, 0.55f, 1.0f};

 private:
  // The child items, in child order.
  std::vector<MG04_DraggeableItem*> ChildItems() const;
  engine::Color restColor_{1, 1, 1, 1};
  bool restColorTaken_ = false;
};

}  // namespace piecewise
