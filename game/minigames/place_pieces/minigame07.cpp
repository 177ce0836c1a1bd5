/*
 * Decides the win and serves hints for the whole puzzle by asking its stages. CheckWin turns their
 * answers into a single win, after which OnWin ends play. OnHint walks stages and pieces in list
 * order and reserves a spot before sending one piece to it.
 */
#include "game/minigames/place_pieces/minigame07.h"

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/audio/sound_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame07)

std::string Minigame07::Where() const {
  return "Minigame07 on " + engine::World::PathOf(gameObject());
}

void Minigame07::Start() {
  Minigame::Start();
  LoadItem();
  if (ListStage.empty())
    engine::Log::Warning(Where() + ": no stage of pieces; the level is won at the first release");
}

void Minigame07::LoadItem() {
  if (!ListStage.empty()) return;
  for (const auto& child : gameObject().children())
    if (auto* stage = child->GetComponent<MG07_Stage>()) ListStage.emplace_back(stage);
}

bool Minigame07::IsWin() const {
  // An empty list, or one holding only null entries, counts as won.
  for (const auto& ref : ListStage)
    if (const MG07_Stage* stage = ref.get(); stage && !stage->isComplete()) return false;
  return true;
}

void Minigame07::CheckWin() {
  if (isWin || !IsWin()) return;
  // Set before OnWin, so a CheckWin reached from within the win steps returns at once.
  isWin = true;
  OnWin();
  engine::Log::Info("Win");
}

void Minigame07::OnWin() {
  Minigame::OnWin();
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(SoundName::GAMEWIN);
  DisableColliders();
}

void Minigame07::OnHint() {
  Minigame::OnHint();
  for (const auto& stageRef : ListStage) {
    MG07_Stage* stage = stageRef.get();
    if (!stage) continue;
    for (const auto& pieceRef : stage->ListItem) {
      MG07_DraggeableItem* piece = pieceRef.get();
      if (!piece || !piece->canDrag) continue;
      MG07_DropZone* spot = stage->SpotOfType(piece->Type, true);
      // A piece without a free spot is passed over, and the hint goes to the next loose one.
      if (!spot) continue;
      // Reserved before the flight starts, so another hint during it cannot send a second piece of
      // this Type to the same spot.
      spot->isDone = true;
      HintMove(piece->gameObject(), piece->MoveToRightPos(*spot));
      return;
    }
  }
}

}  // namespace piecewise
