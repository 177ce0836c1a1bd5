#pragma once
// Where the pieces of a torn-paper level lie when it starts: each one somewhere in the play
// area, tilted, off the solved picture as far as room allows, and never more than a tenth
// hidden under the others (measured on the pieces' pixels). A deal that cannot keep to
// that is dealt again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "tools/levels/image.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/cover_grid.h"

namespace piecewise::levels {

constexpr float kMostTilt = 25;  // degrees either way
// The most tilt of a level's pieces grows with their number, from a gentle 10 degrees at
// the fewest pieces to kMostTilt at the most: more pieces, more turned.
float MostTilt(int pieces);
// A scattered piece never covers more than this share of its own place: the player should
// see that it has to be moved.
constexpr float kMostOwnPlaceShare = 0.25f;
// Deals tried before a level is refused.
constexpr int kMostDeals = 40;

struct ScatterPiece {
  const Image* image = nullptr;  // its sprite, at the tools' pixels a unit
  engine::Vec2 size;             // world units, untilted
  engine::Vec2 solved;           // its place in the picture
};

// The box a size x tilt rectangle needs, centred on its own centre.
engine::Vec2 TiltedHalfExtent(engine::Vec2 size, float tiltDegrees);
float OverlapArea(const engine::Rect& a, const engine::Rect& b);
engine::Rect BoxAround(engine::Vec2 centre, engine::Vec2 halfExtent);

struct ScatterResult {
  std::vector<Pose> poses;  // one a piece, in the pieces' order
  int deal = 0;             // which deal kept to the rules (0: the first)
  std::string error;        // empty when a deal did
  bool ok() const { return error.empty(); }
};

// picture: the solved picture's world rectangle. Deal d draws from the seed's stream
// `stream + d`, so the same seed always deals the same; at most `deals` are tried.
ScatterResult Scatter(const std::vector<ScatterPiece>& pieces, const engine::Rect& picture,
                      const PlayArea& area, std::uint64_t seed, std::uint64_t stream,
                      int deals = kMostDeals);

}  // namespace piecewise::levels
