/*
 * Runs the joining puzzle above its stages: it gathers them at start, declares the win once all
 * are complete, and carries out hints. A hint changes the groups first, then works out where the
 * joined picture will settle and slides it into the play area if needed. CheckWin latches isWin,
 * so the win steps run from there once.
 */
#include "game/minigames/join_pieces/minigame06.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame06)

std::string Minigame06::Where() const {
  return "Minigame06 on " + engine::World::PathOf(gameObject());
}

void Minigame06::Start() {
  Minigame::Start();
  // Only direct children are searched. Stages already listed by the scene keep their place, and
  // the check by pointer keeps a stage from being added twice.
  for (const auto& child : gameObject().children()) {
    auto* stage = child->GetComponent<MG06_Stage>();
    if (!stage) continue;
    const bool listed = std::any_of(ListMG06_Stage.begin(), ListMG06_Stage.end(),
                                    [stage](const auto& r) { return r.get() == stage; });
    if (!listed) ListMG06_Stage.emplace_back(stage);
  }
  if (ListMG06_Stage.empty())
    engine::Log::Warning(Where() + ": no stage to complete; the level is won at the first release");
  if (ClampMax.x <= ClampMin.x || ClampMax.y <= ClampMin.y)
    engine::Log::Warning(Where() + ": the play area from ClampMin to ClampMax is empty; "
                                   "pieces are kept inside the view instead");
}

engine::Rect Minigame06::PlayArea() const {
  if (ListMG06_Stage.empty())
    engine::Log::Warning(Where() + ": no stage to complete; the level is won at the first release");
  // The fallback is centred on the origin: x from -5.4 to 5.4 and y from -9.6 to 9.6.
  if (ClampMax.x <= ClampMin.x || ClampMax.y <= ClampMin.y) return {-5.4f, -9.6f, 10.8f, 19.2f};
  // Turns two corners into corner and size: the default clamps give x -5, y -6.6, width 10, height
  // 14.
  return {ClampMin.x, ClampMin.y, ClampMax.x - ClampMin.x, ClampMax.y - ClampMin.y};
}

bool Minigame06::IsWin() const {
  for (const auto& ref : ListMG06_Stage)
    if (const MG06_Stage* stage = ref.get(); stage && !stage->isComplete()) return false;
  return true;
}

void Minigame06::CheckWin() {
  if (isWin || !IsWin()) return;
  // Set before OnWin, so a further CheckWin during the win steps returns at once.
  isWin = true;
  OnWin();
  engine::Log::Info("Win");
}

void Minigame06::OnWin() {
  Minigame::OnWin();
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(SoundName::GAMEWIN);
  DisableColliders();
}

void Minigame06::OnHint() {
  Minigame::OnHint();
  if (won()) return;
  for (const auto& ref : ListMG06_Stage) {
    MG06_Stage* stage = ref.get();
    MG06_DraggeableItem* lower = stage ? stage->LowestUnjoined() : nullptr;
    // A stage that is gone or has no unjoined neighbours is passed over, so the hint falls to the
    // next picture in list order.
    if (!lower) continue;
    std::vector<MG06_DraggeableItem*> pieces = stage->Pieces();
    MG06_DraggeableItem* upper = nullptr;
    for (MG06_DraggeableItem* p : pieces)
      if (p->Index == lower->Index + 1) upper = p;
    engine::GameObject* target = lower->groupHolder();
    if (!upper || !target || !upper->groupHolder()) {
      engine::Log::Warning(Where() + ": piece " + std::to_string(lower->Index) +
                           " has no neighbour in a holder to join; the hint moves nothing");
      return;
    }
    // The joined picture must lie inside the play area once the glides end: the group
    // that stays glides in first when it does not.
    const std::vector<MG06_DraggeableItem*> staying = lower->GroupPieces();
    upper->JoinOnto(*lower);
    upper->dragging_ = false;
    const engine::Vec2 at = target->position().xy();
    const engine::Rect settled = lower->SettledBounds(at);
    const engine::Rect area = PlayArea();
    // Gives the shift along one axis. In an area from -5 of size 10, a group of size 4 at -6 moves
    // by 1, and one at 3 moves by -2. A group of size 12 cannot fit, so it is centred, from -6 to
    // 6.
    auto into = [](float from, float size, float areaFrom, float areaSize) {
      if (size >= areaSize) return areaFrom + (areaSize - size) / 2 - from;
      if (from < areaFrom) return areaFrom - from;
      if (from + size > areaFrom + areaSize) return areaFrom + areaSize - (from + size);
      return 0.0f;
    };
    const engine::Vec2 shift{into(settled.x, settled.w, area.x, area.w),
                             into(settled.y, settled.h, area.y, area.h)};
    for (MG06_DraggeableItem* p : lower->GroupPieces()) {
      const bool wasStaying = std::find(staying.begin(), staying.end(), p) != staying.end();
      if (!wasStaying) HintMove(p->gameObject(), upper->tempTween);
    }
    if (shift.x != 0 || shift.y != 0) {
      StartMove(*target);
      engine::Tween slide = engine::Tween::Move(
          *target, {at + shift, target->position().z}, MG06_DraggeableItem::kGlideSeconds);
      for (MG06_DraggeableItem* p : lower->GroupPieces()) HintMove(p->gameObject(), slide);
    }
    lower->Lift();
    CheckWin();
    // One hint joins one pair at most; later stages wait for the next hint.
    return;
  }
  CheckWin();
}

}  // namespace piecewise
