#pragma once
// Splits a simple polygon into triangles by clipping ears. Used for polygon colliders,
// whose outlines may be concave; the physics world only takes convex pieces.

#include <array>
#include <vector>

#include "engine/math.h"

namespace engine {

using Triangle = std::array<Vec2, 3>;

// Triangles in counter-clockwise order. Repeated and collinear corners are dropped first;
// an outline that crosses itself still yields triangles (never loops forever), though they
// may not cover it exactly.
std::vector<Triangle> Triangulate(std::vector<Vec2> outline);

}  // namespace engine
