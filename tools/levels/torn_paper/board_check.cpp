/*
 * Takes the pieces through the rules in a fixed order and words the first one broken. Single
 * scraps come first, then the box of the finished picture, then the box of each scattered piece as
 * it is laid into a CoverGrid. Hidden shares are read in a loop of their own at the end, because a
 * piece laid later can still hide one laid earlier.
 */
#include "tools/levels/torn_paper/board_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/piece_regions.h"
#include "tools/levels/torn_paper/scatter.h"

namespace piecewise::levels {
namespace {

// Slack for positions kept to a thousandth of a unit.
constexpr float kSlack = 0.002f;

// A position rounded to thousandths can land up to 0.0005 past the edge it should sit on, so each
// side gives way by kSlack.
bool Inside(const engine::Rect& box, const engine::Rect& area) {
  return box.x >= area.x - kSlack && box.y >= area.y - kSlack &&
         box.x + box.w <= area.x + area.w + kSlack && box.y + box.h <= area.y + area.h + kSlack;
}

engine::Vec2 SizeOf(const Image& image) {
  return {image.width() / kPixelsPerUnit, image.height() / kPixelsPerUnit};
}

int Percent(float share) {
  return static_cast<int>(std::lround(share * 100));
}

}  // namespace

std::string BoardFault(const std::vector<BoardPiece>& pieces) {
  if (pieces.empty()) return "it has no pieces";
  const engine::Rect& area = kReferencePlayArea;
  char why[200];
  for (const BoardPiece& p : pieces)
    if (const int regions = CountRegions(*p.image); regions != 1) {
      std::snprintf(why, sizeof why, "%s is in %d scraps apart; a piece must be one",
                    p.name.c_str(), regions);
      return why;
    }
  // The finished picture: every piece in its place.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const BoardPiece& p : pieces) {
    const engine::Vec2 half = SizeOf(*p.image) * 0.5f;
    left = std::min(left, p.solved.x - half.x);
    right = std::max(right, p.solved.x + half.x);
    bottom = std::min(bottom, p.solved.y - half.y);
    top = std::max(top, p.solved.y + half.y);
  }
  if (!Inside({left, bottom, right - left, top - bottom}, area))
    return "the finished picture reaches out of the play area";
  // The 1e-4 keeps a picture of exactly the least width from failing on float rounding.
  if (const float share = (right - left) / area.w; share < kPictureLeastWidthShare - 1e-4f) {
    std::snprintf(why, sizeof why,
                  "the finished picture spans %d%% of the play area's width; it must span at "
                  "least %d%%",
                  Percent(share), Percent(kPictureLeastWidthShare));
    return why;
  }
  CoverGrid grid(area, static_cast<int>(pieces.size()));
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const BoardPiece& p = pieces[k];
    const engine::Rect box =
        BoxAround(p.scattered.position, TiltedHalfExtent(SizeOf(*p.image), p.scattered.tilt));
    if (!Inside(box, area)) {
      std::snprintf(why, sizeof why, "%s lies partly outside the play area at the start",
                    p.name.c_str());
      return why;
    }
    // The index in `pieces` is the piece's number in the grid, and HiddenShare is asked with the
    // same one below.
    grid.Lay(static_cast<int>(k), *p.image, p.scattered);
  }
  for (std::size_t k = 0; k < pieces.size(); ++k)
    if (const float hidden = grid.HiddenShare(static_cast<int>(k)); hidden > kMostHiddenShare) {
      // One decimal lets 10.4% read as more than the most of 10%, where whole percents would show
      // both as 10.
      std::snprintf(why, sizeof why, "%s is %.1f%% hidden under other pieces; at most %d%% may be",
                    pieces[k].name.c_str(), hidden * 100.0, Percent(kMostHiddenShare));
      return why;
    }
  return {};
}

}  // namespace piecewise::levels
