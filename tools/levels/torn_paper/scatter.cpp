#include "tools/levels/torn_paper/scatter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace piecewise::levels {
namespace {

constexpr int kCandidates = 400;
// How much a candidate pays for covering the picture, compared with covering other pieces:
// the picture is where the player puts pieces back, so it should stay clear the most.
constexpr float kPictureWeight = 2.0f;

struct Candidate {
  Pose pose;
  engine::Rect box;
  float cost = 0;
};

Candidate Draw(const ScatterPiece& piece, const PlayArea& area, LevelRandom& random) {
  Candidate c;
  c.pose.tilt = static_cast<float>(random.Range(-kMostTilt, kMostTilt));
  const engine::Vec2 half = TiltedHalfExtent(piece.size, c.pose.tilt);
  // The centre may go where the whole tilted piece stays inside the scatter area, and where
  // a drag could put it.
  const float x0 = std::max(area.scatter.x + half.x, area.drag.x);
  const float x1 = std::min(area.scatter.x + area.scatter.w - half.x, area.drag.x + area.drag.w);
  const float y0 = std::max(area.scatter.y + half.y, area.drag.y);
  const float y1 = std::min(area.scatter.y + area.scatter.h - half.y, area.drag.y + area.drag.h);
  c.pose.position = {static_cast<float>(random.Range(x0, std::max(x0, x1))),
                     static_cast<float>(random.Range(y0, std::max(y0, y1)))};
  c.box = BoxAround(c.pose.position, half);
  return c;
}

float Cost(const Candidate& c, const ScatterPiece& piece, const engine::Rect& picture,
           const std::vector<engine::Rect>& placed) {
  const float area = c.box.w * c.box.h;
  float cost = kPictureWeight * OverlapArea(c.box, picture) / area;
  for (const engine::Rect& other : placed) cost += OverlapArea(c.box, other) / area;
  const engine::Rect own = BoxAround(piece.solved, piece.size * 0.5f);
  if (OverlapArea(c.box, own) > kMostOwnPlaceShare * piece.size.x * piece.size.y) cost += 100;
  return cost;
}

}  // namespace

engine::Vec2 TiltedHalfExtent(engine::Vec2 size, float tiltDegrees) {
  const float c = std::abs(std::cos(tiltDegrees * engine::kDegToRad));
  const float s = std::abs(std::sin(tiltDegrees * engine::kDegToRad));
  return {(c * size.x + s * size.y) / 2, (s * size.x + c * size.y) / 2};
}

float OverlapArea(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

engine::Rect BoxAround(engine::Vec2 centre, engine::Vec2 half) {
  return {centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
}

std::vector<Pose> Scatter(const std::vector<ScatterPiece>& pieces, const engine::Rect& picture,
                          const PlayArea& area, LevelRandom& random) {
  std::vector<int> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  Shuffle(order, random);
  std::vector<Pose> poses(pieces.size());
  std::vector<engine::Rect> placed;
  for (int k : order) {
    const ScatterPiece& piece = pieces[static_cast<std::size_t>(k)];
    Candidate best;
    best.cost = 1e30f;
    for (int i = 0; i < kCandidates; ++i) {
      Candidate c = Draw(piece, area, random);
      c.cost = Cost(c, piece, picture, placed);
      if (c.cost < best.cost) best = c;
    }
    // A thousandth of a unit and a hundredth of a degree: the scene file stays readable.
    best.pose.position = {TidyUnits(best.pose.position.x), TidyUnits(best.pose.position.y)};
    best.pose.tilt = std::round(best.pose.tilt * 100) / 100;
    poses[static_cast<std::size_t>(k)] = best.pose;
    placed.push_back(best.box);
  }
  return poses;
}

}  // namespace piecewise::levels
