/*
 * Gathers the pieces and spots directly under one stage at Start, then answers from those two
 * lists whether the stage is complete and which spot suits a Type. Completion rests on the pieces'
 * canDrag flags alone, not on the spots' isDone. Null entries in either list are skipped.
 */
#include "game/minigames/place_pieces/mg07_stage.h"

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"
#include "game/minigames/place_pieces/mg07_drop_zone.h"
#include "game/minigames/place_pieces/minigame07.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG07_Stage)

std::string MG07_Stage::Where() const {
  return "MG07_Stage on " + engine::World::PathOf(gameObject());
}

void MG07_Stage::Start() {
  if (!Minigame07 && gameObject().parent())
    Minigame07 = gameObject().parent()->GetComponentInParent<piecewise::Minigame07>();
  if (!Minigame07)
    engine::Log::Warning(Where() + ": no Minigame07 above it; placing its pieces wins nothing");
  LoadItem();
  // A piece with no spot of its kind here can never be placed, and the level never won:
  // say which, so that the level is mended rather than played.
  for (const auto& ref : ListItem) {
    const MG07_DraggeableItem* piece = ref.get();
    // Spots already done count here too: the question is whether a matching spot exists, not
    // whether it is free.
    if (piece && !SpotOfType(piece->Type, false))
      engine::Log::Warning(Where() + ": piece " + engine::World::PathOf(piece->gameObject()) + " (Type " +
                           std::to_string(piece->Type) +
                           ") has no spot of its Type in this stage; it can never be placed");
  }
}

void MG07_Stage::LoadItem() {
  // Both lists are rebuilt from nothing, so a repeated call adds no duplicates, and entries set
  // beforehand are dropped.
  ListItem.clear();
  ListDropZone.clear();
  for (const auto& child : gameObject().children()) {
    if (child->IsDestroyed() || !child->activeInHierarchy()) continue;
    // An object carrying both components is listed as a piece only.
    if (auto* piece = child->GetComponent<MG07_DraggeableItem>())
      ListItem.emplace_back(piece);
    else if (auto* spot = child->GetComponent<MG07_DropZone>())
      ListDropZone.emplace_back(spot);
  }
}

bool MG07_Stage::isComplete() const {
  for (const auto& ref : ListItem)
    if (const MG07_DraggeableItem* piece = ref.get(); piece && piece->canDrag) return false;
  return true;
}

MG07_DropZone* MG07_Stage::SpotOfType(int type, bool freeOnly) const {
  // With two spots of Type 3, the first of them isDone, freeOnly gives the second; without it the
  // first is returned.
  for (const auto& ref : ListDropZone)
    if (MG07_DropZone* spot = ref.get(); spot && spot->Type == type && !(freeOnly && spot->isDone))
      return spot;
  return nullptr;
}

}  // namespace piecewise
