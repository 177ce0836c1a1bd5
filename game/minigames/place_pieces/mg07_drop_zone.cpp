#include "game/minigames/place_pieces/mg07_drop_zone.h"

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/util/utils.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(MG07_DropZone)

std::string MG07_DropZone::Where() const {
  return "MG07_DropZone on " + engine::World::PathOf(gameObject());
}

void MG07_DropZone::Resize() {
  auto* image = gameObject().GetComponent<engine::Image>();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!image || !rect || !image->sprite) {
    engine::Log::Error(Where() + ": needs an Image with a sprite and a RectTransform to be sized");
    return;
  }
  rect->SetSize(image->sprite.worldSize() * engine::Image::kReferencePixelsPerUnit);
}

void MG07_DropZone::ResetCollider() {
  auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!box || !rect) {
    engine::Log::Error(Where() + ": needs a BoxCollider2D and a RectTransform to size its collider");
    return;
  }
  const engine::Rect r = rect->rect();
  box->size = {r.w, r.h};
}

void MG07_DropZone::Fade() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) Utils::SetAlpha(*image, 0.0f);
}

}  // namespace piecewise
