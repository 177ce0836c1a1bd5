#pragma once
// One picture of the joining puzzle, cut into numbered pieces: an ancestor of the pieces'
// holders. It is complete when all its pieces travel as one group.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace piecewise {

class MG06_DraggeableItem;
class Minigame06;

class MG06_Stage : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("NextPieceIndex", &Self::NextPieceIndex)
        .Add("NumberPiece", &Self::NumberPiece)
        .Add("Minigame06", &Self::Minigame06)
        .Add("listDragItems", &Self::listDragItems);
  }

  void Start() override;

  // Every piece of the picture joined into one group (a picture of one piece is whole).
  bool isComplete() const;
  // The stage's pieces, found under it, by their number.
  std::vector<MG06_DraggeableItem*> Pieces() const;
  // The lowest pair of neighbour numbers not yet joined: the lower piece, or none.
  MG06_DraggeableItem* LowestUnjoined() const;
  // The stage's pieces found anew (what the level builder records).
  void TakeStock();

  int NextPieceIndex = 1;  // 1 + joins made so far
  int NumberPiece = 5;
  engine::Ref<piecewise::Minigame06> Minigame06;
  std::vector<engine::Ref<MG06_DraggeableItem>> listDragItems;
};

}  // namespace piecewise
