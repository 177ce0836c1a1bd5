/*
 * Gathers the scene's covers and lets them decide the level: each cover that locks calls CheckWin
 * here, which wins when none is left undone. Hints and the tutorial hand's removal also go through
 * this controller.
 */
#include "game/minigames/scroll_texture/minigame03_2.h"

#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame03_2)

void Minigame03_2::Awake() {
  Minigame::Awake();
  // Drops any list stored with the level, so no cover is entered twice.
  listCovers.clear();
  for (CoverDrag2* c : engine::ComponentsInSceneOf<CoverDrag2>(gameObject())) listCovers.emplace_back(c);
}

void Minigame03_2::OnHint() {
  Minigame::OnHint();
  for (const auto& ref : listCovers) {
    CoverDrag2* cover = ref.get();
    // A cover already scrolling into place is taken: a second quick hint goes to the next.
    if (!cover || cover->IsDone() || cover->IsScrolling()) continue;
    // Aims at the repetition nearest to where the texture is now, so a hint takes the shortest
    // way.
    cover->movePos = static_cast<float>(cover->NearestRightOffset(cover->U()));
    engine::Tween scroll = cover->MoveToRightPos();
    HintMove(cover->gameObject(), scroll);
    return;
  }
}

void Minigame03_2::PlayerScrolled() {
  Minigame01_Tutorial* hand = tutorial.get();
  if (!hand) return;
  tutorial.Reset(nullptr);
  engine::World::Current().Destroy(hand->gameObject());
}

void Minigame03_2::OnWin() {
  Minigame::OnWin();
}

void Minigame03_2::CheckWin() {
  for (const auto& ref : listCovers) {
    const CoverDrag2* cover = ref.get();
    if (cover && !cover->IsDone()) return;
  }
  // A level without covers is not won by default.
  if (!listCovers.empty()) OnWin();
}

}  // namespace piecewise
