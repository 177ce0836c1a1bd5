/*
 * Tears the picture again and again until one try gives fair, whole pieces. Each try places sites,
 * puts them in reading order, builds a tear map from them, and measures what every piece would
 * hold before any image is cut. Cutting then stops at the first piece that is not one scrap, and
 * the next try starts afresh. Piece k belongs to site k throughout, so the sites' order becomes
 * the order of the result.
 */
#include "tools/levels/torn_paper/piece_cutter.h"

#include <cmath>

#include "tools/levels/torn_paper/paper_edge.h"
#include "tools/levels/torn_paper/piece_outline.h"
#include "tools/levels/torn_paper/piece_regions.h"
#include "tools/levels/torn_paper/piece_sites.h"

namespace piecewise::levels {
namespace {

// A piece must hold at least this share of an average piece's drawing, or the player
// would be hunting for a sliver.
constexpr double kLeastShare = 0.3;
constexpr int kTears = 40;
constexpr int kFrameMargin = 2;

struct Coverage {
  std::vector<PixelRect> bounds;
  std::vector<std::uint64_t> alpha;
};

Coverage Measure(const Image& picture, const TearMap& map) {
  Coverage c{std::vector<PixelRect>(static_cast<std::size_t>(map.pieces())),
             std::vector<std::uint64_t>(static_cast<std::size_t>(map.pieces()), 0)};
  // Boxes start inside out, so the first pixel sets all four sides and a right side still at -1
  // means the piece has no pixels.
  std::vector<std::array<int, 4>> box(static_cast<std::size_t>(map.pieces()),
                                      {picture.width(), picture.height(), -1, -1});
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const int a = picture.at(x, y).a;
      if (a == 0) continue;
      const auto k = static_cast<std::size_t>(map.at(x, y));
      c.alpha[k] += static_cast<std::uint64_t>(a);
      auto& b = box[k];
      b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
    }
  for (std::size_t k = 0; k < box.size(); ++k)
    if (box[k][2] >= 0)
      c.bounds[k] = {box[k][0], box[k][1], box[k][2] - box[k][0] + 1, box[k][3] - box[k][1] + 1};
  return c;
}

bool Fair(const Coverage& c, int pieces) {
  std::uint64_t total = 0;
  for (auto a : c.alpha) total += a;
  // With 10 pieces and a total alpha of 1,000,000 the average is 100,000, so each piece must hold
  // at least 30,000. Alpha is summed rather than pixels counted, so faint pixels weigh less.
  const double least = kLeastShare * static_cast<double>(total) / pieces;
  for (auto a : c.alpha)
    if (static_cast<double>(a) < least) return false;
  return true;
}

CutPiece CutOut(const Image& picture, const TearMap& map, int piece, const PixelRect& rect,
                std::uint64_t seed) {
  CutPiece out{Image(rect.w, rect.h), rect, {}};
  for (int y = 0; y < rect.h; ++y)
    for (int x = 0; x < rect.w; ++x)
      if (map.at(rect.x + x, rect.y + y) == piece)
        out.image.at(x, y) = picture.at(rect.x + x, rect.y + y);
  DressEdges(out.image, rect, map, piece, picture, seed);
  out.outline = PieceOutline(out.image);
  return out;
}

}  // namespace

CutResult CutPicture(const Image& drawn, int pieces, std::uint64_t seed) {
  CutResult result;
  const Image picture = DropSpecks(drawn, kSpeckShare);
  const PixelRect drawing = picture.OpaqueBounds();
  if (drawing.empty()) {
    result.error = "the picture is empty (no pixel has any alpha)";
    return result;
  }
  // The frame may start at negative positions: a drawing that touches the picture's left edge
  // gives x = -2.
  const PixelRect frame{drawing.x - kFrameMargin, drawing.y - kFrameMargin,
                        drawing.w + 2 * kFrameMargin, drawing.h + 2 * kFrameMargin};
  // Rows of sites about as tall as the pieces, for the reading order.
  const double rows =
      std::max(1.0, std::round(std::sqrt(pieces * static_cast<double>(drawing.h) / drawing.w)));
  for (int tear = 0; tear < kTears; ++tear) {
    // The try's number goes into the generator along with the seed, so tries differ from one
    // another yet come out the same on every run.
    LevelRandom random(seed, static_cast<std::uint64_t>(tear));
    // For 12 pieces of a drawing 400 wide and 300 tall, rows is the root of 12 * 300 / 400, which
    // is 3, and each row is 100 pixels tall.
    const std::vector<Point> sites =
        ReadingOrder(SpreadSites(picture, pieces, random), drawing.h / rows);
    if (static_cast<int>(sites.size()) != pieces) break;
    const TearMap map = TearApart(picture, frame, sites, random);
    const Coverage coverage = Measure(picture, map);
    // This has to come before the cutting: a piece without any drawing has empty bounds, and it is
    // turned away here.
    if (!Fair(coverage, pieces)) continue;
    result.pieces.clear();
    bool whole = true;
    for (int k = 0; k < pieces && whole; ++k) {
      result.pieces.push_back(
          CutOut(picture, map, k, coverage.bounds[static_cast<std::size_t>(k)], seed));
      whole = CountRegions(result.pieces.back().image) == 1;
    }
    if (whole) return result;
  }
  // Drops what the last failed try had cut, so a refusal carries only its reason.
  result.pieces.clear();
  result.error = "cannot tear the picture into " + std::to_string(pieces) +
                 " pieces that each hold a fair part of the drawing in one scrap";
  return result;
}

}  // namespace piecewise::levels
