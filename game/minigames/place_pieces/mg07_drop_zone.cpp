/*
 * Sizes a spot during level building and later hides its silhouette; Resize must come before
 * ResetCollider, which fits the box to whatever rectangle it finds.
 */
#include "game/minigames/contract/ui_piece_fit.h"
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
  SizeRectToSprite(gameObject(), Where());
}

void MG07_DropZone::ResetCollider() {
  FitBoxToRect(gameObject(), Where());
}

void MG07_DropZone::Fade() {
  // Only the alpha drops to zero. The object stays active, so MG07_Stage::LoadItem, which skips
  // inactive children, can still collect it.
  if (auto* image = gameObject().GetComponent<engine::Image>()) Utils::SetAlpha(*image, 0.0f);
}

}  // namespace piecewise
