/*
 * Derives a UI piece's sizes in two steps: the rectangle from the sprite, then the collider from
 * the rectangle. When both are wanted they must run in that order, or the box takes the earlier
 * rectangle's size.
 */
#include "game/minigames/contract/ui_piece_fit.h"

#include "engine/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace piecewise {

void SizeRectToSprite(engine::GameObject& piece, const std::string& where) {
  auto* image = piece.GetComponent<engine::Image>();
  auto* rect = piece.GetComponent<engine::RectTransform>();
  if (!image || !rect || !image->sprite) {
    engine::Log::Error(where + ": needs an Image with a sprite and a RectTransform to be sized");
    return;
  }
  // At 100 reference pixels per unit, a sprite of 1.2 by 0.8 units gives 120 by 80.
  rect->SetSize(image->sprite.worldSize() * engine::Image::kReferencePixelsPerUnit);
}

void FitBoxToRect(engine::GameObject& piece, const std::string& where) {
  auto* box = piece.GetComponent<engine::BoxCollider2D>();
  auto* rect = piece.GetComponent<engine::RectTransform>();
  if (!box || !rect) {
    engine::Log::Error(where + ": needs a BoxCollider2D and a RectTransform to size its collider");
    return;
  }
  const engine::Rect r = rect->rect();
  box->size = {r.w, r.h};
}

}  // namespace piecewise
