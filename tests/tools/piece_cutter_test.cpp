// The torn-paper cutter: the pieces put together are the picture with nothing missing or
// doubled, every piece holds a fair part of the drawing, a seed always tears the same way,
// tears show white paper while the rest of the picture stays as drawn, and the outline a
// piece is picked up by covers all of it.

#include "tools/levels/torn_paper/piece_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/tools/tools_fixtures.h"
#include "tools/levels/torn_paper/piece_outline.h"
#include "tools/levels/torn_paper/voronoi_cells.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;

// Assemble and OwnerAt work in this size, so a cut handed to them must come from a picture of 150
// x 120.
constexpr int kWidth = 150, kHeight = 120;

// Which piece owns each picture pixel once the pieces are put back (-1: none), and how much
// alpha the pieces put there together.
struct Assembly {
  std::vector<int> owner, alpha;
  // Overlaps counts pixels that land where a pixel was already put, and outside those that land
  // off the picture. Both must stay 0 for a true cut.
  int overlaps = 0, outside = 0;
  // A place off the picture reads as -1, the same as one with no piece, so a search around a pixel
  // may run past the edge.
  int OwnerAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return -1;
    return owner[static_cast<std::size_t>(y * kWidth + x)];
  }
};

Assembly Assemble(const CutResult& cut) {
  Assembly a{std::vector<int>(kWidth * kHeight, -1), std::vector<int>(kWidth * kHeight, 0)};
  for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
    const CutPiece& p = cut.pieces[k];
    for (int y = 0; y < p.image.height(); ++y)
      for (int x = 0; x < p.image.width(); ++x) {
        const int alpha = p.image.at(x, y).a;
        // Rectangles of neighbouring pieces may overlap where one of them is clear. Skipping clear
        // pixels keeps that from counting as a doubled pixel.
        if (alpha == 0) continue;
        const int px = p.rect.x + x, py = p.rect.y + y;
        if (px < 0 || py < 0 || px >= kWidth || py >= kHeight) {
          ++a.outside;
          continue;
        }
        const auto i = static_cast<std::size_t>(py * kWidth + px);
        // Within one piece no two pixels share a place, so an owner found here is an earlier
        // piece. The later piece then takes the pixel over, while the alpha of both is added up.
        if (a.owner[i] >= 0) ++a.overlaps;
        a.owner[i] = static_cast<int>(k);
        a.alpha[i] += alpha;
      }
  }
  return a;
}

// The weights add up to 1000, so the result stays from 0 for black to 255 for white, in whole
// numbers.
int Luma(Rgba c) {
  return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

class EveryCount : public ::testing::TestWithParam<int> {
 protected:
  // Must stay above the cut: members are set up in the order they are declared, and the cut reads
  // the picture.
  const Image picture = Blob(kWidth, kHeight);
  const CutResult cut = CutPicture(picture, GetParam(), 11);
};

TEST_P(EveryCount, PiecesAddUpToThePictureExactly) {
  ASSERT_TRUE(cut.ok()) << cut.error;
  ASSERT_EQ(cut.pieces.size(), static_cast<std::size_t>(GetParam()));
  const Assembly a = Assemble(cut);
  EXPECT_EQ(a.overlaps, 0);
  EXPECT_EQ(a.outside, 0);
  // Alpha is compared and not colour, because tears are painted as paper and change the colour on
  // purpose.
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (a.alpha[static_cast<std::size_t>(y * kWidth + x)] != picture.at(x, y).a) ++wrong;
  EXPECT_EQ(wrong, 0) << "pixels whose alpha the pieces do not give back";
  // Summed from the pieces themselves and not from the assembly, so alpha that fell outside the
  // picture would show up here too.
  std::uint64_t sum = 0;
  for (const CutPiece& p : cut.pieces) sum += p.image.AlphaSum();
  EXPECT_EQ(sum, picture.AlphaSum());
}

TEST_P(EveryCount, EveryPieceHoldsAFairPartCroppedTight) {
  ASSERT_TRUE(cut.ok()) << cut.error;
  const double average = static_cast<double>(picture.AlphaSum()) / GetParam();
  for (const CutPiece& p : cut.pieces) {
    // With 4 pieces the average is a quarter of the drawing, so each must hold at least 0.3 of
    // that, or 7.5 percent of the whole.
    EXPECT_GE(static_cast<double>(p.image.AlphaSum()), 0.3 * average);
    // The bounds are in the piece's own pixels. They fill the rectangle from 0, 0 only if no outer
    // row or column is empty.
    EXPECT_EQ(p.image.OpaqueBounds(), (PixelRect{0, 0, p.rect.w, p.rect.h}));
  }
}

TEST_P(EveryCount, OutlineIsConvexAndCoversTheSolidPixels) {
  ASSERT_TRUE(cut.ok()) << cut.error;
  for (const CutPiece& p : cut.pieces) {
    const auto& o = p.outline;
    ASSERT_GE(o.size(), 3u);
    EXPECT_LE(o.size(), 20u);
    for (std::size_t i = 0; i < o.size(); ++i) {
      // The index wraps round, so the corners at the end are tested with those at the start. The
      // product must be above 0 for each three: a turn the other way gives less than 0, and three
      // corners in a line give exactly 0. For (0,0), (2,0), (2,2) it is 2 * 2 - 0 * 0 = 4.
      const Point a = o[i], b = o[(i + 1) % o.size()], c = o[(i + 2) % o.size()];
      EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0) << "corner " << i;
    }
    // A pixel counts as solid from alpha 96 and is tested at its centre, hence the added halves.
    // Fainter ones may lie outside the outline.
    int missed = 0;
    for (int y = 0; y < p.image.height(); ++y)
      for (int x = 0; x < p.image.width(); ++x)
        if (p.image.at(x, y).a >= 96 && !Contains(o, {x + 0.5, y + 0.5})) ++missed;
    EXPECT_EQ(missed, 0);
  }
}

// The end of the range is left out, so this runs 4 to 12 pieces.
INSTANTIATE_TEST_SUITE_P(FourToTwelve, EveryCount, ::testing::Range(4, 13));

TEST(PieceCutter, SameSeedSamePiecesOtherSeedOtherTears) {
  const Image picture = Blob(kWidth, kHeight);
  const CutResult a = CutPicture(picture, 7, 3), b = CutPicture(picture, 7, 3),
                  c = CutPicture(picture, 7, 4);
  ASSERT_TRUE(a.ok() && c.ok());
  ASSERT_EQ(a.pieces.size(), b.pieces.size());
  bool otherDiffers = false;
  for (std::size_t k = 0; k < a.pieces.size(); ++k) {
    EXPECT_EQ(a.pieces[k].rect, b.pieces[k].rect);
    EXPECT_TRUE(a.pieces[k].image == b.pieces[k].image) << "piece " << k;
    EXPECT_EQ(a.pieces[k].outline, b.pieces[k].outline);
    // One piece that differs is enough, since another seed does not have to change them all.
    otherDiffers |= !(a.pieces[k].image == c.pieces[k].image);
  }
  EXPECT_TRUE(otherDiffers);
}

TEST(PieceCutter, TearsShowPaperAndTheRestStaysAsDrawn) {
  const Image picture = Blob(kWidth, kHeight);  // dark blue: the paper shows against it
  const CutResult cut = CutPicture(picture, 6, 2);
  ASSERT_TRUE(cut.ok()) << cut.error;
  const Assembly a = Assemble(cut);
  int tear = 0, pale = 0, inner = 0, changed = 0;
  for (std::size_t k = 0; k < cut.pieces.size(); ++k) {
    const CutPiece& p = cut.pieces[k];
    for (int y = 0; y < p.image.height(); ++y)
      for (int x = 0; x < p.image.width(); ++x) {
        const Rgba c = p.image.at(x, y);
        if (c.a < 255) continue;
        const int px = p.rect.x + x, py = p.rect.y + y, me = static_cast<int>(k);
        // A pixel is torn when another piece touches it at the left, right, top or bottom, and
        // alone when no other piece lies in the 9 x 9 square around it. Pixels in between are
        // neither and are not judged, which leaves room for the paper edge to have some width.
        bool torn = false, alone = true;
        for (int dy = -4; dy <= 4; ++dy)
          for (int dx = -4; dx <= 4; ++dx) {
            const int o = a.OwnerAt(px + dx, py + dy);
            if (o >= 0 && o != me) {
              alone = false;
              // The sum is 1 for the four direct neighbours only; a diagonal one gives 2.
              torn |= std::abs(dx) + std::abs(dy) == 1;
            }
          }
        if (torn) {
          ++tear;
          pale += Luma(c) > 180;
        } else if (alone) {
          ++inner;
          changed += !(c == picture.at(px, py));
        }
      }
  }
  // The least counts matter: with no pixels found, the equality below would hold without proving
  // anything.
  ASSERT_GT(tear, 100);
  EXPECT_EQ(pale, tear) << "pixels on a tear that are not paper";
  ASSERT_GT(inner, 1000);
  EXPECT_EQ(changed, 0) << "pixels away from the tears that changed colour";
}

TEST(PieceCutter, RefusesAnEmptyPicture) {
  // This picture has a size but nothing drawn on it, so there is nothing to share out among the
  // pieces.
  const CutResult cut = CutPicture(Image(40, 40), 4, 1);
  EXPECT_FALSE(cut.ok());
  EXPECT_TRUE(cut.pieces.empty());
}

TEST(VoronoiCells, TileTheFrameAndKnowTheirNeighbours) {
  const std::vector<Point> sites{{10, 10}, {80, 15}, {45, 50}, {15, 85}, {90, 90}, {60, 70}};
  const auto cells = VoronoiCells(sites, 0, 0, 100, 100);
  ASSERT_EQ(cells.size(), sites.size());
  double area = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // An edge is read by its start only. Taken in order, the starts are the corners of the cell.
    Polyline corners;
    for (const CellEdge& e : cells[i]) corners.push_back(e.from);
    // The sign of the area depends on which way round the corners run, so it is dropped before
    // adding.
    area += std::abs(TwiceArea(corners)) / 2;
    EXPECT_TRUE(Contains(corners, sites[i])) << "cell " << i;
    for (const CellEdge& e : cells[i]) {
      // A negative neighbour means no other cell lies across that edge, so there is none to name
      // this one back.
      if (e.neighbour < 0) continue;
      const auto& other = cells[static_cast<std::size_t>(e.neighbour)];
      EXPECT_TRUE(
          std::any_of(other.begin(), other.end(),
                      [&](const CellEdge& o) { return o.neighbour == static_cast<int>(i); }))
          << "cell " << e.neighbour << " does not name cell " << i << " back";
    }
  }
  // The cells must add up to the whole frame of 100 x 100; the small margin is for rounding.
  EXPECT_NEAR(area, 100.0 * 100.0, 1e-6);
}

}  // namespace
}  // namespace toolstest
