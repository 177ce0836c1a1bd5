#pragma once
// Sizing a UI piece of a puzzle (an Image on a RectTransform, with a trigger box) from its
// picture: the authoring steps several kinds share. Each names the object in an error when
// a component it needs is missing, and then changes nothing.

#include <string>

#include "engine/scene/game_object.h"

namespace piecewise {

// The rectangle takes the size of the Image's sprite, in reference pixels.
void SizeRectToSprite(engine::GameObject& piece, const std::string& where);

// The BoxCollider2D takes the size of the RectTransform's rectangle.
void FitBoxToRect(engine::GameObject& piece, const std::string& where);

}  // namespace piecewise
