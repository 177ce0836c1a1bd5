/*
 * Gathers the level's parts on waking and watches for the moment when all are complete. The parts
 * hold the state: each sets its own isComplete and calls CheckWin when its final turn ends, while
 * a hint starts that same turn from here.
 */
#include "game/minigames/turn_upright/minigame05.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/minigames/turn_upright/mg05_tutorial.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame05)

std::string Minigame05::Where() const {
  return "Minigame05 on " + engine::World::PathOf(gameObject());
}

void Minigame05::Awake() {
  ListMG05Item.clear();
  for (MG05_RotateItem* part : SceneParts()) ListMG05Item.emplace_back(part);
}

void Minigame05::Start() {
  if (ListMG05Item.empty())
    engine::Log::Warning(Where() + ": the level has no MG05_RotateItem; the first check wins it");
}

std::vector<MG05_RotateItem*> Minigame05::SceneParts() const {
  return engine::ComponentsInSceneOf<MG05_RotateItem>(gameObject());
}

void Minigame05::OnHint() {
  Minigame::OnHint();
  if (!IsHaveHint()) return;
  for (const auto& part : ListMG05Item) {
    if (part && !part->isComplete) {
      // RotationToRightPos marks the part complete at once, so a further hint moves on to the next
      // part even while this one is turning.
      HintMove(part->gameObject(), part->RotationToRightPos());
      return;
    }
  }
}

void Minigame05::OnWin() {
  Minigame::OnWin();
}

void Minigame05::CheckWin() {
  if (!isWin && IsWin()) {
    // Set before OnWin, so later checks do not run the win steps again.
    isWin = true;
    OnWin();
  }
}

// Empty refs are passed over and an empty list counts as won, unlike in Minigame08.
bool Minigame05::IsWin() const {
  return std::all_of(ListMG05Item.begin(), ListMG05Item.end(),
                     [](const auto& part) { return !part || part->isComplete; });
}

void Minigame05::PartTurned() {
  if (tutorialGone_) return;
  tutorialGone_ = true;
  if (MG05_Tutorial* tutorial = engine::World::Current().FindObjectOfType<MG05_Tutorial>())
    engine::World::Current().Destroy(tutorial->gameObject());
}

}  // namespace piecewise
