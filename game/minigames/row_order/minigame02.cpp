/*
 * Decides when a row of pictures stands in its solved order, and records that order while the
 * level is built. SaveDataWin fills the solution list that CheckType selects; in play, CheckWin
 * schedules a delayed call of IsWin, which reads the row's children afresh and compares their
 * types with that list. A match leads to OnWin, which switches the pictures off. Testing and
 * hinting both depend on the row reference, set in the level or found by Start: without it IsWin
 * answers false and a hint moves no picture.
 */
#include "game/minigames/row_order/minigame02.h"

#include "engine/log.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame02)

std::string Minigame02::Where() const {
  return "Minigame02 on " + engine::World::PathOf(gameObject());
}

void Minigame02::Start() {
  Minigame::Start();
  // A row set in the level is kept; the scene is searched only when the reference is empty.
  if (!MG02_DropZone)
    if (auto* row = engine::FirstComponentInSceneOf<piecewise::MG02_DropZone>(gameObject()))
      MG02_DropZone = row;
  if (!MG02_DropZone) {
    engine::Log::Warning(Where() + ": no row (MG02_DropZone) in the scene; the level cannot be won");
    return;
  }
  // Must stay behind the return above, because it dereferences the row without a test.
  WarnAboutIdentities();
}

void Minigame02::WarnAboutIdentities() const {
  const piecewise::MG02_DropZone& row = *MG02_DropZone.get();
  for (const auto& child : row.gameObject().children())
    if (!child->IsDestroyed() && !child->GetComponent<MG02_Draggeable>())
      engine::Log::Warning(Where() + ": " + engine::World::PathOf(*child) +
                           " in the row is not a picture; the row can never be won");
  const std::vector<int>& solution =
      CheckType == CheckWinType::ChildIndex ? ListSiblingIndexPrimitive : ListSiblingIndexType;
  if (solution.size() != row.ListChildrents.size())
    engine::Log::Warning(Where() + ": the solution has " + std::to_string(solution.size()) +
                         " entries for " + std::to_string(row.ListChildrents.size()) +
                         " pictures; the row can never be won");
  if (CheckType != CheckWinType::ChildIndex) return;
  // The win test compares each picture's type with the child index it was recorded at, so
  // a picture's type must be its solved index.
  for (std::size_t k = 0; k < row.ListChildrents.size(); ++k) {
    const MG02_Draggeable* picture = row.ListChildrents[k].get();
    if (!picture) continue;
    // Where the solution is too short, the picture's own position stands in: with {0, 1} recorded
    // for three pictures, the third is expected to have type 2.
    const int expected = k < solution.size() ? solution[k] : static_cast<int>(k);
    if (picture->type != expected)
      engine::Log::Warning(Where() + ": picture " + engine::World::PathOf(picture->gameObject()) +
                           " has type " + std::to_string(picture->type) + " but lies at index " +
                           std::to_string(expected) +
                           " when solved; its type must be its solved index");
  }
}

void Minigame02::SaveDataWin() {
  piecewise::MG02_DropZone* row = MG02_DropZone.get();
  if (!row) {
    engine::Log::Error(Where() + ": no row (MG02_DropZone) to record the solution from");
    return;
  }
  if (CheckType == CheckWinType::ChildIndex) {
    // Comes before the clear, so that when it fails the solution recorded earlier stays as it was.
    if (!row->SaveInitPos()) return;
    ListSiblingIndexPrimitive.clear();
    for (const auto& ref : row->ListChildrents)
      if (const MG02_Draggeable* picture = ref.get())
        ListSiblingIndexPrimitive.push_back(picture->gameObject().SiblingIndex());
    return;
  }
  ListSiblingIndexType.clear();
  for (const auto& ref : row->ListChildrents)
    if (const MG02_Draggeable* picture = ref.get()) ListSiblingIndexType.push_back(picture->type);
}

namespace {

bool Matches(const std::vector<int>& solution, const std::vector<int>& types) {
  // Tested first so that the loop cannot read past the solution's end: {0, 1} fails at once for
  // three pictures.
  if (solution.size() < types.size()) return false;
  for (std::size_t i = 0; i < types.size(); ++i)
    if (types[i] != solution[i]) return false;
  return true;
}

}  // namespace

bool Minigame02::IsWin() const {
  const piecewise::MG02_DropZone* row = MG02_DropZone.get();
  if (!row) return false;
  std::vector<int> types;
  for (const auto& child : row->gameObject().children()) {
    if (child->IsDestroyed()) continue;
    const auto* picture = child->GetComponent<MG02_Draggeable>();
    if (!picture) return false;  // the gap of a drag under way
    types.push_back(picture->type);
  }
  if (CheckType == CheckWinType::ChildIndex) return Matches(ListSiblingIndexPrimitive, types);
  // Any CheckType but ChildIndex ends up here. Types 2, 1, 0 fail against {0, 1, 2} but win when
  // the second list holds {2, 1, 0}.
  if (Matches(ListSiblingIndexType, types)) return true;
  return !ListSiblingIndexType2.empty() && Matches(ListSiblingIndexType2, types);
}

void Minigame02::CheckWin() {
  // A new request replaces the one still waiting, so requests at 0 s and 0.06 s give a single test
  // at 0.16 s.
  TWCheckWin.Kill();
  TWCheckWin = engine::Tween::DelayedCall(kWinTestDelay,
                                          [self = ref<Minigame02>()] {
                                            Minigame02* controller = self.get();
                                            // During the wait the controller may have gone or the
                                            // level may have been won; in either case the win
                                            // steps must not run from here.
                                            if (!controller || controller->won()) return;
                                            if (controller->IsWin()) controller->OnWin();
                                          })
                   .SetUpdate(true)
                   .SetTarget(*this);
}

void Minigame02::OnWin() {
  Minigame::OnWin();
  DisableInteract();
}

void Minigame02::DisableInteract() {
  // Searches the whole scene, not the row's children, so a picture lying outside the row is
  // switched off too.
  for (MG02_Draggeable* picture : engine::ComponentsInSceneOf<MG02_Draggeable>(gameObject()))
    picture->SetEnabled(false);
}

void Minigame02::OnHint() {
  Minigame::OnHint();
  if (!IsHaveHint()) return;
  if (piecewise::MG02_DropZone* row = MG02_DropZone.get()) row->Hint();
}

}  // namespace piecewise
