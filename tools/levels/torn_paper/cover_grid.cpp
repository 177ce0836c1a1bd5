/*
 * Finds overlap by counting cells. Try and Lay both walk the cells under a posed sprite through
 * Cover: Try only reports, Allows judges that report against the counts so far, and Lay changes
 * them. A probe therefore holds only until the next Lay. Which piece lies on top plays no part, so
 * a cell under three pieces counts as hidden for all three.
 */
#include "tools/levels/torn_paper/cover_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr int kSolidAlpha = 128;

}  // namespace

CoverGrid::CoverGrid(const engine::Rect& area, int pieces)
    : area_(area),
      columns_(static_cast<int>(std::ceil(area.w / kCell))),
      rows_(static_cast<int>(std::ceil(area.h / kCell))),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0),
      own_(static_cast<std::size_t>(pieces), 0),
      hidden_(static_cast<std::size_t>(pieces), 0) {}

template <class Visit>
void CoverGrid::Cover(const Image& image, const Pose& pose, const Visit& visit) const {
  const float radians = pose.tilt * engine::kDegToRad;
  const float c = std::cos(radians), s = std::sin(radians);
  const float halfW = image.width() / (2 * kPixelsPerUnit),
              halfH = image.height() / (2 * kPixelsPerUnit);
  // The tilted piece's box, in cells.
  const float ex = std::abs(c) * halfW + std::abs(s) * halfH,
              ey = std::abs(s) * halfW + std::abs(c) * halfH;
  // The clamps drop cells off the grid. With area_.x 0, position 1.02 and ex 0.5, the columns run
  // from 10 (0.52 / 0.05) to 30 (1.52 / 0.05).
  const int x0 =
      std::max(0, static_cast<int>(std::floor((pose.position.x - ex - area_.x) / kCell)));
  const int x1 = std::min(columns_ - 1,
                          static_cast<int>(std::floor((pose.position.x + ex - area_.x) / kCell)));
  const int y0 =
      std::max(0, static_cast<int>(std::floor((pose.position.y - ey - area_.y) / kCell)));
  const int y1 =
      std::min(rows_ - 1, static_cast<int>(std::floor((pose.position.y + ey - area_.y) / kCell)));
  for (int row = y0; row <= y1; ++row)
    for (int column = x0; column <= x1; ++column) {
      const float dx = area_.x + (column + 0.5f) * kCell - pose.position.x;
      const float dy = area_.y + (row + 0.5f) * kCell - pose.position.y;
      // Turned back by the tilt into the piece's own frame; pixel rows run down.
      const float lx = c * dx + s * dy, ly = -s * dx + c * dy;
      const int px = static_cast<int>(std::floor(lx * kPixelsPerUnit + image.width() / 2.0f));
      const int py = static_cast<int>(std::floor(image.height() / 2.0f - ly * kPixelsPerUnit));
      // The upright box has corners a tilted sprite does not reach, so px and py can lie outside
      // the image here.
      if (image.AlphaAt(px, py) >= kSolidAlpha)
        visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
              static_cast<std::size_t>(column));
    }
}

CoverGrid::Probe CoverGrid::Try(const Image& image, const Pose& pose) const {
  Probe probe;
  probe.newlyHidden.assign(own_.size(), 0);
  Cover(image, pose, [&](std::size_t i) {
    const std::uint32_t under = cells_[i];
    ++probe.cells;
    if (under == 0) return;
    ++probe.hidden;
    // A cell already shared by two was counted hidden for both.
    if (std::has_single_bit(under))
      ++probe.newlyHidden[static_cast<std::size_t>(std::countr_zero(under))];
  });
  return probe;
}

bool CoverGrid::Allows(const Probe& probe) const {
  if (probe.hidden > kMostHiddenShare * static_cast<float>(probe.cells)) return false;
  // Only pieces the new one would newly hide are asked. One with 200 cells, 15 of them hidden, may
  // lose 5 more; a sixth makes 21, over its limit of 20.
  for (std::size_t k = 0; k < own_.size(); ++k)
    if (probe.newlyHidden[k] > 0 &&
        hidden_[k] + probe.newlyHidden[k] > kMostHiddenShare * static_cast<float>(own_[k]))
      return false;
  return true;
}

void CoverGrid::Lay(int piece, const Image& image, const Pose& pose) {
  const auto k = static_cast<std::size_t>(piece);
  // A cell has 32 bits, so piece numbers run from 0 to 31.
  const std::uint32_t bit = 1u << piece;
  Cover(image, pose, [&](std::size_t i) {
    std::uint32_t& cell = cells_[i];
    if (cell & bit) return;
    ++own_[k];
    // The second piece in a cell is hidden and hides the first; a third adds only to its own
    // count, as the first two were counted already.
    if (cell != 0) {
      ++hidden_[k];
      if (std::has_single_bit(cell)) ++hidden_[static_cast<std::size_t>(std::countr_zero(cell))];
    }
    cell |= bit;
  });
}

float CoverGrid::HiddenShare(int piece) const {
  const auto k = static_cast<std::size_t>(piece);
  // A piece with no cells, such as one wholly off the grid, reads as not hidden.
  return own_[k] == 0 ? 0 : static_cast<float>(hidden_[k]) / static_cast<float>(own_[k]);
}

}  // namespace piecewise::levels
