/*
 * Blends the two screen-to-reference ratios into one scale: ratios 2 and 1 at match 0.5 give about
 * 1.41; a non-positive size gives 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::ScaleFactor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
    return 1.0f;
  float byWidth = std::log2(screen.x / referenceResolution.x);
  float byHeight = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
