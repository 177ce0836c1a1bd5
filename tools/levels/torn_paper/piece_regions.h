#pragma once
// A piece is one connected scrap of paper. The regions here are the 8-connected groups of
// pixels with some alpha: a piece whose picture falls into two regions carries a detached
// island, which the player would take for a piece of its own.

#include <cstdint>
#include <vector>

#include "tools/levels/image.h"

namespace piecewise::levels {

// How many regions the image's visible pixels make.
int CountRegions(const Image& image);

// Parts of a drawing holding less than this share of it are specks (a stray pixel, a dot
// of a drawn outline): each would be a scrap of its own, so they are dropped before a cut.
constexpr double kSpeckShare = 0.005;

// The picture with its specks dropped: every region holding less than `leastShare` of the
// drawing's alpha is cleared, so that only the drawing's own parts are left to cut.
Image DropSpecks(const Image& picture, double leastShare);

// Makes every piece one region: while a piece's visible pixels fall into more than one
// region, its smallest region goes to the neighbouring piece it touches most. `labels` holds
// the piece of every pixel (row by row); a region touching no other piece is left where it
// is. Returns how many regions were handed over.
int MergeIslands(const Image& picture, int pieces, std::vector<int>& labels);

}  // namespace piecewise::levels
