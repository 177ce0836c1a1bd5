/*
 * Controls the torn-paper level around ListTarget, which the win test, the hints and the level
 * building share. Pieces call in from their own handlers: ClampToDragArea while dragged, CheckWin
 * when a glide has ended. Start only reports doubtful data and changes none of it. SaveSlotPoints
 * and InitClampVector fill the fields that play later reads.
 */
#include "game/minigames/torn_paper/minigame01.h"

#include <algorithm>
#include <functional>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame01)

std::string Minigame01::Where() const {
  return "Minigame01 on " + engine::World::PathOf(gameObject());
}

void Minigame01::Start() {
  if (ListTarget.empty())
    engine::Log::Warning(Where() + ": ListTarget has no pieces; the first check wins the level");
  for (std::size_t i = 0; i < ListTarget.size(); ++i)
    if (!ListTarget[i])
      engine::Log::Warning(Where() + ": ListTarget/" + std::to_string(i) +
                           " is not a piece; it is left out of the win and the hints");
  if (ClampVecBottom.x > ClampVecTop.x || ClampVecBottom.y > ClampVecTop.y)
    engine::Log::Warning(Where() +
                         ": the drag area's bottom corner lies above or right of its "
                         "top corner; dragged pieces stick to its edges");
}

void Minigame01::OnHint() {
  Minigame::OnHint();
  if (!IsHaveHint()) return;
  for (const auto& piece : ListTarget) {
    // isDone is already true while a piece glides, so a second hint during that time picks the
    // next piece instead of the same one.
    if (piece && !piece->isDone) {
      // The glide starts first and is then passed to HintMove; while IsHintMoving reports the
      // piece, its OnPointerDown refuses presses.
      HintMove(piece->gameObject(), piece->DoAnimSnap());
      return;
    }
  }
}

void Minigame01::OnWin() {
  Minigame::OnWin();
  for (const auto& piece : ListTarget)
    if (piece && piece->sprRenderer) piece->sprRenderer->sortingOrder = kSolvedSortingOrder;
  for (const auto& renderer : HightLightList)
    if (renderer) renderer->sortingOrder = kSolvedSortingOrder;
}

void Minigame01::CheckWin() {
  if (IsWin()) OnWin();
}

// Empty references pass the test, so a list holding nothing else counts as solved, just like an
// empty list.
bool Minigame01::IsWin() const {
  return std::all_of(ListTarget.begin(), ListTarget.end(),
                     [](const auto& piece) { return !piece || piece->isDone; });
}

// Limits the piece's position, not its outline, so its edges may reach past the area. With corners
// at -5 and 5, an x of 7.2 becomes 5 and -6 becomes -5. With the corners crossed, low 5 and high
// -5, 0 gives 5 and 6 gives -5.
engine::Vec2 Minigame01::ClampToDragArea(engine::Vec2 at) const {
  // Lower bound first, then upper: well defined even for crossed corners.
  auto clamp = [](float v, float low, float high) { return v < low ? low : (v > high ? high : v); };
  return {clamp(at.x, ClampVecBottom.x, ClampVecTop.x),
          clamp(at.y, ClampVecBottom.y, ClampVecTop.y)};
}

void Minigame01::SaveSlotPoints() {
  // Emptied first, so running it again lists no piece twice. The order of the walk below becomes
  // the order of the hints.
  ListTarget.clear();
  engine::Scene* scene = gameObject().root().scene();
  if (!scene) return;
  for (const auto& root : scene->roots()) {
    if (root->IsDestroyed()) continue;
    for (DrageableObject_01* piece : root->GetComponentsInChildren<DrageableObject_01>()) {
      piece->SaveStartStat();
      ListTarget.emplace_back(piece);
    }
  }
  if (ListTarget.empty()) engine::Log::Warning(Where() + ": the scene has no DrageableObject_01");
}

bool Minigame01::InitClampVector() {
  engine::GameObject* bottom = FindInScene(kClampBottomName);
  engine::GameObject* top = FindInScene(kClampTopName);
  // Both names are checked before either corner is written, so one run reports both missing
  // objects, and the corners change together or not at all.
  for (auto [found, name] : {std::pair{bottom, kClampBottomName}, std::pair{top, kClampTopName}})
    if (!found)
      engine::Log::Error(Where() + ": no object named \"" + name +
                         "\" in the scene; the drag area keeps its corners");
  if (!bottom || !top) return false;
  ClampVecBottom = bottom->position().xy();
  ClampVecTop = top->position().xy();
  return true;
}

// Searches depth first, each object before its children and the roots in order, so the first match
// wins when a name occurs twice. A destroyed object hides everything below it.
engine::GameObject* Minigame01::FindInScene(const char* name) const {
  engine::Scene* scene = gameObject().root().scene();
  if (!scene) return nullptr;
  // A std::function is used because the lambda calls itself by name.
  std::function<engine::GameObject*(engine::GameObject&)> search =
      [&](engine::GameObject& o) -> engine::GameObject* {
    if (o.IsDestroyed()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
      if (engine::GameObject* hit = search(*child)) return hit;
    return nullptr;
  };
  for (const auto& root : scene->roots())
    if (engine::GameObject* hit = search(*root)) return hit;
  return nullptr;
}

}  // namespace piecewise
