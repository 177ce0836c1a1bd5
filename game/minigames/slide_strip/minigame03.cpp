/*
 * Collects the covers of its scene, makes itself the controller of those that name none, and wins
 * the level once the covers are done. Covers call back into it: an accepted press removes the
 * tutorial hand, and a finished glide runs the win check.
 */
#include "game/minigames/slide_strip/minigame03.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame03)

void Minigame03::Awake() {
  Collect();
}

void Minigame03::Collect() {
  listCoverDrag.clear();
  for (CoverDragable* c : engine::ComponentsInSceneOf<CoverDragable>(gameObject())) {
    listCoverDrag.emplace_back(c);
    if (!c->minigame03) c->minigame03 = engine::Ref<Minigame03>(this);
  }
}

void Minigame03::Start() {
  if (listCoverDrag.empty())
    engine::Log::Warning("Minigame03 on " + engine::World::PathOf(gameObject()) +
                         ": the level has no CoverDragable; the first check wins it");
}

void Minigame03::OnHint() {
  Minigame::OnHint();
  if (!IsHaveHint()) return;
  for (const auto& c : listCoverDrag) {
    if (c && !c->IsTaken()) {
      // A broken cover counts as done and is skipped above, so the cover reference used here was
      // checked by the cover's Awake.
      HintMove(c->cover->gameObject(), c->MoveToRightPos());
      return;
    }
  }
}

void Minigame03::OnWin() {
  Minigame::OnWin();
}

void Minigame03::PlayerMoved() {
  if (engine::GameObject* hand = tutorial.get()) {
    engine::World::Current().Destroy(*hand);
    // Emptied so that later presses find no hand to destroy.
    tutorial = {};
  }
}

void Minigame03::CheckWin() {
  if (IsWin()) OnWin();
}

bool Minigame03::IsWin() const {
  return std::all_of(listCoverDrag.begin(), listCoverDrag.end(),
                     [](const auto& c) { return !c || c->IsDone(); });
}

}  // namespace piecewise
