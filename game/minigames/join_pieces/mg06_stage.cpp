/*
 * Finds a picture's pieces under its object, sorted by Index, and answers from their groups
 * whether the picture is whole and which neighbours a hint should join. Completeness and hints
 * search the tree afresh through Pieces, so listDragItems and NumberPiece do not influence them.
 * Start only links the controller, fills an empty list and warns about numbering that would block
 * completion.
 */
#include "game/minigames/join_pieces/mg06_stage.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/join_pieces/mg06_draggeable_item.h"
#include "game/minigames/join_pieces/minigame06.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG06_Stage)

std::vector<MG06_DraggeableItem*> MG06_Stage::Pieces() const {
  std::vector<MG06_DraggeableItem*> out = gameObject().GetComponentsInChildren<MG06_DraggeableItem>();
  std::stable_sort(out.begin(), out.end(),
                   [](const auto* a, const auto* b) { return a->Index < b->Index; });
  return out;
}

void MG06_Stage::TakeStock() {
  listDragItems.clear();
  for (MG06_DraggeableItem* piece : Pieces()) listDragItems.emplace_back(piece);
  NumberPiece = static_cast<int>(listDragItems.size());
}

void MG06_Stage::Start() {
  if (!Minigame06 && gameObject().parent())
    Minigame06 = gameObject().parent()->GetComponentInParent<piecewise::Minigame06>();
  if (!Minigame06)
    engine::Log::Warning("MG06_Stage on " + engine::World::PathOf(gameObject()) +
                         ": no Minigame06 above it; its joins win nothing");
  if (listDragItems.empty())
    for (MG06_DraggeableItem* piece : Pieces()) listDragItems.emplace_back(piece);
  const std::vector<MG06_DraggeableItem*> pieces = Pieces();
  // Reports only the first mismatch, since one gap shifts every later number: Indexes 1, 2, 4 warn
  // at k = 2, where 3 was due. A duplicate such as 1, 2, 2 is caught at the same place.
  for (std::size_t k = 0; k < pieces.size(); ++k)
    if (pieces[k]->Index != static_cast<int>(k) + 1) {
      engine::Log::Warning("MG06_Stage on " + engine::World::PathOf(gameObject()) + ": piece " +
                           engine::World::PathOf(pieces[k]->gameObject()) + " has Index " +
                           std::to_string(pieces[k]->Index) + " where " + std::to_string(k + 1) +
                           " was due; pieces must be numbered 1 to n, or the picture can never "
                           "be whole");
      break;
    }
  const int held = static_cast<int>(pieces.size());
  if (held != NumberPiece)
    engine::Log::Warning("MG06_Stage on " + engine::World::PathOf(gameObject()) + ": NumberPiece is " +
                         std::to_string(NumberPiece) + " but it holds " + std::to_string(held) +
                         " pieces; it is whole when those are joined");
}

bool MG06_Stage::isComplete() const {
  // Whole when its pieces form one group: counting joins would be fooled by a join made
  // twice over, and a picture of one piece is whole from the start.
  const std::vector<MG06_DraggeableItem*> pieces = Pieces();
  // With no pieces the loop body never runs, so front() is not reached and the stage counts as
  // complete.
  for (MG06_DraggeableItem* piece : pieces)
    if (!piece->SameGroup(*pieces.front())) return false;
  return true;
}

MG06_DraggeableItem* MG06_Stage::LowestUnjoined() const {
  const std::vector<MG06_DraggeableItem*> pieces = Pieces();
  // Writing k + 1 < size() avoids the unsigned wrap of size() - 1 on an empty list. With pieces 1,
  // 2, 3 and only 1 and 2 joined, piece 2 is returned.
  for (std::size_t k = 0; k + 1 < pieces.size(); ++k)
    if (pieces[k + 1]->Index == pieces[k]->Index + 1 && !pieces[k]->SameGroup(*pieces[k + 1]))
      return pieces[k];
  return nullptr;
}

}  // namespace piecewise
