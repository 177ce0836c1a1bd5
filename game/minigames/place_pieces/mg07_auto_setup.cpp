/*
 * Builds a piece-placing level from a list of pictures and can scatter its pieces. Setup makes a
 * spot for each picture, then a piece for each, both through Make, which copies a template and
 * shows the picture on it. The picture's index becomes the Type of both, and that shared number is
 * how a piece later finds its spot. RandomPos works apart from Setup's lists: it moves the pieces
 * it finds in the current world.
 */
#include "game/minigames/place_pieces/mg07_auto_setup.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"
#include "game/minigames/place_pieces/mg07_drop_zone.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG07_AutoSetup)

engine::GameObject* MG07_AutoSetup::Make(const engine::Ref<engine::GameObject>& prefab,
                                         const engine::Sprite& sprite, const char* what) {
  const engine::GameObject* original = prefab.get();
  if (!original) {
    engine::Log::Error("MG07_AutoSetup on " + engine::World::PathOf(gameObject()) + ": no " + what +
                       " template to make pieces from");
    return nullptr;
  }
  // The template itself is only read; the name, Type, size and active state are set on the copy by
  // Setup.
  engine::GameObject* made = engine::Instantiate(*original);
  if (!made) return nullptr;
  made->SetPosition({0, 0, 0});
  made->SetParent(gameObject().parent(), false);
  if (auto* image = made->GetComponent<engine::Image>()) image->sprite = sprite;
  return made;
}

void MG07_AutoSetup::Setup() {
  listDrops.clear();
  listItem.clear();
  listZone.clear();
  engine::Log::Info("MG07_AutoSetup: building under " +
                    (gameObject().parent() ? engine::World::PathOf(*gameObject().parent()) : std::string("the scene")));
  for (std::size_t i = 0; i < listSpr.size(); ++i) {
    engine::GameObject* o = Make(dropzonePrb, listSpr[i], "spot");
    auto* spot = o ? o->GetComponent<MG07_DropZone>() : nullptr;
    // With no template, or one lacking the component, the whole build ends here: the spots made so
    // far stay, and no pieces or ground pictures follow.
    if (!spot) return;
    o->SetName("Spot_" + std::to_string(i));
    spot->Type = static_cast<int>(i);
    // Resize comes before ResetCollider, because the collider is fitted to the rectangle that
    // Resize has just set.
    spot->Resize();
    spot->ResetCollider();
    o->SetActive(true);
    listDrops.emplace_back(spot);
  }
  for (std::size_t i = 0; i < listSpr.size(); ++i) {
    engine::GameObject* o = Make(DragableItemPrb, listSpr[i], "piece");
    auto* piece = o ? o->GetComponent<MG07_DraggeableItem>() : nullptr;
    if (!piece) return;
    o->SetName("Piece_" + std::to_string(i));
    piece->Resize();
    piece->ResetCollider();
    piece->Type = static_cast<int>(i);
    o->SetActive(true);
    listItem.emplace_back(piece);
  }
  if (engine::Image* image = forceGround.get()) {
    image->sprite = force;
    image->SetNativeSize();
  }
  if (engine::Image* image = backGround.get()) {
    image->sprite = back;
    image->SetNativeSize();
  }
}

void MG07_AutoSetup::RandomPos() {
  const engine::Vec2 centre = gameObject().position().xy();
  for (MG07_DraggeableItem* piece : engine::World::Current().FindObjectsOfType<MG07_DraggeableItem>()) {
    // The range is a half-width: with the builder at (1, 1) and a range of (3, 2), x falls between
    // -2 and 4 and y between -1 and 3.
    const float x = engine::Random::Range(-randomPosRange.x, randomPosRange.x);
    const float y = engine::Random::Range(-randomPosRange.y, randomPosRange.y);
    piece->gameObject().SetPosition({centre.x + x, centre.y + y, 0});
    (void)engine::Random::Range(1, 10);  // drawn and not used: keeps the draws of old levels
    const int tilt = engine::Random::Range(kLeastTilt, kTiltEnd);
    piece->gameObject().SetRotation(static_cast<float>(tilt));
  }
}

}  // namespace piecewise
