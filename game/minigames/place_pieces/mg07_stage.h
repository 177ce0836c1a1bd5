#pragma once
// One group of pieces and spots of the piece-placing puzzle: its pieces and spots are its
// direct children. It is complete when none of its pieces can still be dragged.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG07_DraggeableItem;
class MG07_DropZone;
class Minigame07;

class MG07_Stage : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("Minigame07", &Self::Minigame07)
        .Add("ListItem", &Self::ListItem)
        .Add("ListDropZone", &Self::ListDropZone);
  }

  // Finds the controller above, collects the children and names every piece that has no
  // spot of its Type here (it could never be placed).
  void Start() override;

  // The active direct children, in child order: pieces to ListItem, spots to ListDropZone.
  void LoadItem();
  // No piece of the stage can still be dragged (a stage without pieces is complete).
  bool isComplete() const;
  // A spot of the stage of that Type, in list order; with `freeOnly`, one not isDone.
  MG07_DropZone* SpotOfType(int type, bool freeOnly) const;

  engine::Ref<piecewise::Minigame07> Minigame07;
  std::vector<engine::Ref<MG07_DraggeableItem>> ListItem;
  std::vector<engine::Ref<MG07_DropZone>> ListDropZone;

 private:
  std::string Where() const;
};

}  // namespace piecewise
