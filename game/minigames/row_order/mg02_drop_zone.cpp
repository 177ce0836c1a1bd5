/*
 * Keeps the solved order of a row and the position of each child index, and moves pictures to
 * match. SaveInitPos records both lists together, so entry k of ListChildrents belongs at slot k.
 * The current order lives only in the sibling indices; RebuildLayout and Hint turn those into
 * positions through SlotOf and the pictures' own glides. Held pictures are left alone by both.
 */
#include "game/minigames/row_order/mg02_drop_zone.h"

#include "engine/log.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/minigames/row_order/mg02_draggeable.h"
#include "game/minigames/row_order/minigame02.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG02_DropZone)

void MG02_DropZone::Start() {
  // A controller already set is kept; otherwise one above the row is preferred to one elsewhere in
  // the scene.
  if (Minigame02) return;
  Minigame02 = gameObject().GetComponentInParent<piecewise::Minigame02>();
  if (Minigame02) return;
  if (auto* found = engine::FirstComponentInSceneOf<piecewise::Minigame02>(gameObject())) {
    Minigame02 = found;
    return;
  }
  engine::Log::Warning("MG02_DropZone on " + engine::World::PathOf(gameObject()) +
                       ": no Minigame02 in the scene; the row can never be won");
}

bool MG02_DropZone::SaveInitPos() {
  ListChildrents.clear();
  ListInitPos.clear();
  // Collected aside and moved over only when every child has passed. The members are cleared
  // first, so a refusal leaves them empty, not holding the earlier record.
  std::vector<engine::Ref<MG02_Draggeable>> pictures;
  std::vector<engine::Vec3> slots;
  for (const auto& child : gameObject().children()) {
    if (child->IsDestroyed()) continue;
    auto* picture = child->GetComponent<MG02_Draggeable>();
    if (!picture) {
      // The win test reads every child as a picture; a row holding anything else could
      // never be won, and the hint's indices would be off.
      engine::Log::Error("MG02_DropZone on " + engine::World::PathOf(gameObject()) + ": child " +
                         engine::World::PathOf(*child) +
                         " is not a picture (no MG02_Draggeable); a row holds pictures only, "
                         "nothing recorded");
      return false;
    }
    pictures.emplace_back(picture);
    slots.push_back(child->position());
  }
  ListChildrents = std::move(pictures);
  ListInitPos = std::move(slots);
  return true;
}

// Past the end, the last spacing is repeated: with slots at x 0, 2 and 4, index 4 is 2 steps
// beyond the last and gives 8. Negative indices give the first slot, a single slot serves every
// index, and without slots the row's own position is used.
engine::Vec3 MG02_DropZone::SlotOf(int index) const {
  const int n = static_cast<int>(ListInitPos.size());
  if (index >= 0 && index < n) return ListInitPos[static_cast<std::size_t>(index)];
  if (n == 0) return gameObject().position();
  if (index < 0) return ListInitPos.front();
  const engine::Vec3 last = ListInitPos.back();
  if (n == 1) return last;
  const engine::Vec3 step = last - ListInitPos[static_cast<std::size_t>(n - 2)];
  const float beyond = static_cast<float>(index - n + 1);
  return {last.x + step.x * beyond, last.y + step.y * beyond, last.z};
}

void MG02_DropZone::RebuildLayout() {
  for (const auto& ref : ListChildrents)
    if (MG02_Draggeable* picture = ref.get(); picture && !picture->Dragging) picture->RebuildUI();
}

bool MG02_DropZone::Hint() {
  piecewise::Minigame02* controller = Minigame02.get();
  for (std::size_t k = 0; k < ListChildrents.size(); ++k) {
    MG02_Draggeable* picture = ListChildrents[k].get();
    // The held picture is the player's: the hint leaves it in the hand.
    if (!picture || picture->Dragging) continue;
    // A picture outside the row has a sibling index that says nothing about its slot.
    if (picture->gameObject().parent() != &gameObject()) continue;
    if (picture->gameObject().SiblingIndex() == static_cast<int>(k)) continue;
    // Moving one picture shifts others, so all of them are glided below. From B, A, C with A, B, C
    // solved, A goes to 0 and B falls to 1, while C stays at 2.
    picture->gameObject().SetSiblingIndex(static_cast<int>(k));
    for (const auto& ref : ListChildrents) {
      MG02_Draggeable* other = ref.get();
      if (!other || other->Dragging) continue;
      const engine::Vec3 slot = SlotOf(other->gameObject().SiblingIndex());
      // Measured before the glide begins. Pictures already at their slot are not handed to
      // HintMove, so here only A and B would be.
      const bool moves = engine::Vec3::Distance(other->gameObject().position(), slot) > 1e-4f;
      // Glide is called instead of RebuildUI because HintMove needs the tween it returns.
      engine::Tween glide = other->Glide();
      if (moves && controller) controller->HintMove(other->gameObject(), glide);
    }
    // One misplaced picture is corrected per call; the others wait for further hints.
    return true;
  }
  return false;
}

}  // namespace piecewise
