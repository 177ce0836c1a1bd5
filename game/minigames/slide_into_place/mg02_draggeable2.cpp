#include "game/minigames/slide_into_place/mg02_draggeable2.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/minigames/contract/play_area_clamp.h"
#include "game/minigames/slide_into_place/minigame02_2.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG02_Draggeable2)

std::string MG02_Draggeable2::Where() const {
  return "MG02_Draggeable2 on " + engine::World::PathOf(gameObject());
}

void MG02_Draggeable2::Start() {
  if (!minigame02) {
    for (Minigame02_2* controller : engine::World::Current().FindObjectsOfType<Minigame02_2>())
      if (controller->gameObject().scene() == gameObject().scene()) {
        minigame02 = controller;
        break;
      }
  }
  if (!minigame02)
    engine::Log::Warning(Where() + ": no Minigame02_2 in the level; its snaps win nothing");
  if (!(checkRange > 0))
    engine::Log::Warning(Where() + ": checkRange " + std::to_string(checkRange) +
                         " is not above 0; no drop can put this piece in place");
  if (!gameObject().GetComponent<engine::BoxCollider2D>())
    engine::Log::Warning(Where() + ": has no BoxCollider2D; it can never lie over a target zone");
}

void MG02_Draggeable2::OnBeginDrag(const engine::PointerEventData& data) {
  // A piece in place, or one a hint is carrying home, stays as it is.
  if (isDone) return;
  if (Minigame02_2* controller = minigame02.get(); controller && controller->IsHintMoving(gameObject()))
    return;
  Minigame::StartMove(gameObject());
  dragging_ = true;
  // The grip is where the finger went down: a drag begins only once the finger has moved a
  // little, and the piece must not lag behind it by that much.
  engine::Vec3 grip = data.worldPosition;
  if (const engine::Camera* camera = engine::Camera::main()) {
    const engine::Vec3 now = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0});
    const engine::Vec3 down = camera->ScreenToWorldPoint({data.pressPosition.x, data.pressPosition.y, 0});
    grip.x -= now.x - down.x;
    grip.y -= now.y - down.y;
  }
  offset = grip - gameObject().position();
  // The held piece passes over the others: the canvas draws later children on top.
  if (engine::GameObject* parent = gameObject().parent())
    gameObject().SetSiblingIndex(static_cast<int>(parent->children().size()) - 1);
  gameObject().SetLocalScale({kLiftScale, kLiftScale, 1});
}

void MG02_Draggeable2::OnDrag(const engine::PointerEventData& data) {
  if (isDone || !dragging_) return;
  engine::Vec3 at = gameObject().position();
  at.x = KeepInPlayArea(gameObject(), {data.worldPosition.x - offset.x, at.y}).x;
  gameObject().SetPosition(at);
}

void MG02_Draggeable2::PutDown() {
  if (!dragging_) return;
  dragging_ = false;
  gameObject().SetLocalScale({1, 1, 1});
}

void MG02_Draggeable2::OnDisable() { PutDown(); }

void MG02_Draggeable2::OnEndDrag(const engine::PointerEventData&) {
  if (!dragging_) return;
  PutDown();
  // What the piece lies over now decides, not the contact remembered: leaving one of two
  // zones it overlapped forgets the other.
  col = engine::Ref<engine::BoxCollider2D>(ZoneUnder());
  if (!col) return;
  col.Reset(nullptr);
  CheckRightPos();
}

engine::BoxCollider2D* MG02_Draggeable2::ZoneUnder() const {
  const auto* own = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!own) return nullptr;
  for (engine::Collider2D* other : engine::Physics2D::OverlapsOf(*own)) {
    if (!other || !other->isTrigger) continue;
    if (auto* box = other->gameObject().GetComponent<engine::BoxCollider2D>()) return box;
  }
  return nullptr;
}

void MG02_Draggeable2::OnTriggerEnter2D(engine::Collider2D& other) {
  col = engine::Ref<engine::BoxCollider2D>(other.gameObject().GetComponent<engine::BoxCollider2D>());
}

void MG02_Draggeable2::OnTriggerExit2D(engine::Collider2D&) { col.Reset(nullptr); }

void MG02_Draggeable2::CheckRightPos() {
  if (isDone) return;
  if (std::fabs(gameObject().position().x - rightPos.x) < checkRange) SnapHome(false);
}

void MG02_Draggeable2::SnapHome(bool byHint) {
  if (isDone) return;
  isDone = true;
  PutDown();
  Minigame::StartMove(gameObject());
  // A piece in place goes under the loose ones, so that it never hides one still to move.
  gameObject().SetSiblingIndex(0);
  const engine::Tween glide = engine::Tween::MoveX(gameObject(), rightPos.x, kSnapSeconds);
  Minigame02_2* controller = minigame02.get();
  if (byHint && controller) controller->HintMove(gameObject(), glide);
  // In place for good: no more trigger contacts.
  if (auto* body = gameObject().GetComponent<engine::Rigidbody2D>())
    engine::World::Current().Destroy(*body);
  if (controller) controller->CheckWin();
}

}  // namespace piecewise
