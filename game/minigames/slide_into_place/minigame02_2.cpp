/*
 * Gathers the draggable pieces of its own scene when it wakes and reads their isDone flags to tell
 * whether the level is won. Hints walk the same list, so its order decides which loose piece
 * glides first.
 */
#include "game/minigames/slide_into_place/minigame02_2.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame02_2)

void Minigame02_2::Awake() {
  Minigame::Awake();
  listDraggeable.clear();
  // The pieces of this level only: the level it replaces may not be gone yet.
  for (MG02_Draggeable2* piece : engine::World::Current().FindObjectsOfType<MG02_Draggeable2>())
    if (piece->gameObject().scene() == gameObject().scene()) listDraggeable.emplace_back(piece);
}

bool Minigame02_2::IsWin() const {
  // An empty reference counts as in place, so it cannot hold up the win.
  for (const auto& piece : listDraggeable)
    if (piece && !piece->isDone) return false;
  return true;
}

void Minigame02_2::CheckWin() {
  if (IsWin()) OnWin();
}

void Minigame02_2::OnWin() { Minigame::OnWin(); }

void Minigame02_2::OnHint() {
  Minigame::OnHint();
  if (won()) return;
  for (const auto& piece : listDraggeable)
    if (piece && !piece->isDone) {
      piece->SnapHome(true);
      return;
    }
}

}  // namespace piecewise
