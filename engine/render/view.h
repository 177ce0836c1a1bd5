#pragma once
// The camera's view as a map from world units to screen pixels of the reference canvas
// (origin bottom-left), matching Camera::WorldToScreenPoint.

#include "engine/render/affine.h"
#include "engine/render/camera.h"

namespace engine {

Affine2 WorldToScreen(const Camera& camera);
// Pixels per world unit of the camera's view.
float PixelsPerUnit(const Camera& camera);

}  // namespace engine
