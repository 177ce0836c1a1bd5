#pragma once
// Where the pieces of a torn-paper level lie when it starts: each one somewhere in the play
// area, tilted, off the solved picture as far as room allows and not piled on the others.

#include <vector>

#include "engine/math.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {

constexpr float kMostTilt = 25;  // degrees either way
// A scattered piece never covers more than this share of its own place: the player should
// see that it has to be moved.
constexpr float kMostOwnPlaceShare = 0.25f;

struct ScatterPiece {
  engine::Vec2 size;    // world units, untilted
  engine::Vec2 solved;  // its place in the picture
};

struct Pose {
  engine::Vec2 position;
  float tilt = 0;  // degrees
};

// The box a size x tilt rectangle needs, centred on its own centre.
engine::Vec2 TiltedHalfExtent(engine::Vec2 size, float tiltDegrees);
float OverlapArea(const engine::Rect& a, const engine::Rect& b);
engine::Rect BoxAround(engine::Vec2 centre, engine::Vec2 halfExtent);

// picture: the solved picture's world rectangle.
std::vector<Pose> Scatter(const std::vector<ScatterPiece>& pieces, const engine::Rect& picture,
                          const PlayArea& area, LevelRandom& random);

}  // namespace piecewise::levels
