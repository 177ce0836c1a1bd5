#include "tools/levels/torn_paper/scatter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/levels/torn_paper/recipe.h"

namespace piecewise::levels {
namespace {

constexpr int kCandidates = 400;
// How much a candidate pays for covering the picture, compared with covering other pieces:
// the picture is where the player puts pieces back, so it should stay clear the most.
constexpr float kPictureWeight = 2.0f;

struct Candidate {
  Pose pose;
  engine::Rect box;
  CoverGrid::Probe probe;
  float cost = 0;
};

constexpr float kLeastTilt = 10;

Candidate Draw(const ScatterPiece& piece, const PlayArea& area, float mostTilt,
               LevelRandom& random) {
  Candidate c;
  c.pose.tilt = static_cast<float>(random.Range(-mostTilt, mostTilt));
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
  // Boxes apart keep the pieces spread; the pixels hidden weigh most.
  for (const engine::Rect& other : placed) cost += 0.5f * OverlapArea(c.box, other) / area;
  cost +=
      4.0f * static_cast<float>(c.probe.hidden) / static_cast<float>(std::max(1, c.probe.cells));
  const engine::Rect own = BoxAround(piece.solved, piece.size * 0.5f);
  if (OverlapArea(c.box, own) > kMostOwnPlaceShare * piece.size.x * piece.size.y) cost += 100;
  return cost;
}

}  // namespace

float MostTilt(int pieces) {
  const float t = std::clamp(
      static_cast<float>(pieces - kFewestPieces) / static_cast<float>(kMostPieces - kFewestPieces),
      0.0f, 1.0f);
  return kLeastTilt + t * (kMostTilt - kLeastTilt);
}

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

namespace {

// One deal; false when some piece finds no place that keeps every piece seen enough.
bool Deal(const std::vector<ScatterPiece>& pieces, const engine::Rect& picture,
          const PlayArea& area, LevelRandom& random, std::vector<Pose>& poses) {
  std::vector<int> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  Shuffle(order, random);
  poses.assign(pieces.size(), {});
  std::vector<engine::Rect> placed;
  CoverGrid grid(kReferencePlayArea, static_cast<int>(pieces.size()));
  const float mostTilt = MostTilt(static_cast<int>(pieces.size()));
  for (int k : order) {
    const ScatterPiece& piece = pieces[static_cast<std::size_t>(k)];
    Candidate best;
    best.cost = 1e30f;
    for (int i = 0; i < kCandidates; ++i) {
      Candidate c = Draw(piece, area, mostTilt, random);
      // Tidied first, so that the pose measured is the one the scene keeps: a thousandth
      // of a unit and a hundredth of a degree.
      c.pose.position = {TidyUnits(c.pose.position.x), TidyUnits(c.pose.position.y)};
      c.pose.tilt = std::round(c.pose.tilt * 100) / 100;
      c.probe = grid.Try(*piece.image, c.pose);
      if (!grid.Allows(c.probe)) continue;
      c.cost = Cost(c, piece, picture, placed);
      if (c.cost < best.cost) best = c;
    }
    if (best.cost >= 1e30f) return false;
    poses[static_cast<std::size_t>(k)] = best.pose;
    placed.push_back(best.box);
    grid.Lay(k, *piece.image, best.pose);
  }
  return true;
}

}  // namespace

ScatterResult Scatter(const std::vector<ScatterPiece>& pieces, const engine::Rect& picture,
                      const PlayArea& area, std::uint64_t seed, std::uint64_t stream, int deals) {
  ScatterResult out;
  for (out.deal = 0; out.deal < deals; ++out.deal) {
    LevelRandom random(seed, stream + static_cast<std::uint64_t>(out.deal));
    if (Deal(pieces, picture, area, random, out.poses)) return out;
  }
  out.poses.clear();
  out.error = "cannot scatter the " + std::to_string(pieces.size()) +
              " pieces in the play area with none more than " +
              std::to_string(static_cast<int>(std::lround(kMostHiddenShare * 100))) +
              "% hidden under the others (" + std::to_string(deals) + " deals tried)";
  return out;
}

}  // namespace piecewise::levels
