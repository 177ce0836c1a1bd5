/*
 * Moves the pointing hand with one endless glide from an item to the zone. Start launches it from
 * startItem after a short delay. Update then acts only at a pointer release: it reads the zone's
 * slots and either destroys the hand or restarts the glide from a matching item elsewhere in the
 * scene.
 */
#include "game/minigames/sort_pairs/minigame09_tutorial.h"

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/minigames/sort_pairs/mg09_dragable_item.h"
#include "game/minigames/sort_pairs/mg09_dropzone.h"
#include "game/minigames/sort_pairs/minigame09.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame09Tutorial)

void Minigame09Tutorial::Start() {
  const MG09_DragableItem* item = startItem.get();
  if (!item || !emptyDropzone) {
    engine::Log::Warning("Minigame09Tutorial on " + engine::World::PathOf(gameObject()) +
                         ": needs its start item and its empty zone; the hand stays hidden");
    gameObject().SetActive(false);
    return;
  }
  GlideFrom(*item, kFirstDelaySeconds);
}

void Minigame09Tutorial::GlideFrom(const MG09_DragableItem& item, float delay) {
  MG09_Dropzone* zone = emptyDropzone.get();
  if (!zone) return;
  // The running glide loops without end, so it must be killed before a new one starts, or two
  // tweens would pull the hand at once.
  engine::Tween::KillAll(gameObject());
  const engine::Vec3 from = item.gameObject().position();
  gameObject().SetPosition({from.x, from.y, 0});
  const engine::Vec3 to = zone->gameObject().position();
  // Minus one loops forever, and Restart sends the hand back to the item for each round instead of
  // gliding backwards.
  engine::Tween glide = engine::Tween::Move(gameObject(), {to.x, to.y, 0}, kGlideSeconds)
                            .SetLoops(-1, engine::LoopType::Restart);
  if (delay > 0) glide.SetDelay(delay);
}

void Minigame09Tutorial::Update() {
  if (!engine::Input::GetMouseButtonUp()) return;
  MG09_Dropzone* zone = emptyDropzone.get();
  if (!zone) return;
  // IsDone also holds for an empty zone, so without the full test the hand would vanish at the
  // first release.
  if (zone->IsFullSlot() && zone->IsDone()) {
    engine::World::Current().Destroy(gameObject());
    return;
  }
  for (const MG09_Slot& slot : zone->ListSlot()) {
    const MG09_DragableItem* y = slot.child.get();
    if (!y) continue;
    Minigame09* game = engine::World::Current().FindObjectOfType<Minigame09>();
    if (!game) return;
    // The partner may not exist (a level with a lone item of its kind): then the hand
    // keeps pointing as it did.
    for (MG09_DragableItem* other : game->SceneItems())
      if (other != y && other->type == y->type) {
        GlideFrom(*other, 0);
        break;
      }
    return;
  }
}

}  // namespace piecewise
