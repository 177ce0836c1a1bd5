/*
 * Recolours one cut piece in three steps: it marks which pixels lie on a tear or on the drawing's
 * own edge, spreads the distance from the tears over the crop, then picks each pixel's colour from
 * that distance and a noisy band width. Edges are judged on the whole picture and the tear map,
 * since the crop alone cannot tell a neighbouring piece from empty space. The result depends only
 * on the arguments, so the same seed gives the same paper.
 */
#include "tools/levels/torn_paper/paper_edge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tools/levels/level_random.h"

namespace piecewise::levels {
namespace {

constexpr Rgba kPaper{251, 248, 240, 255};
constexpr Rgba kTearRim{176, 168, 156, 255};
constexpr Rgba kDrawingRim{110, 100, 88, 255};

// Smooth noise in [0, 1] over picture pixels: the paper band's width wanders with it.
double LatticeValue(int x, int y, std::uint64_t seed) {
  const std::uint64_t h =
      LevelRandom::Mix(seed, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
                                 static_cast<std::uint32_t>(y));
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them into [0, 1).
  return static_cast<double>(h >> 11) * 0x1.0p-53;
}

double ValueNoise(double x, double y, std::uint64_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double fx = x - ix, fy = y - iy;
  // The smoothstep weights are flat at 0 and 1, so the noise shows no creases along the lattice
  // lines.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = LatticeValue(ix, iy, seed) * (1 - sx) + LatticeValue(ix + 1, iy, seed) * sx;
  const double bottom =
      LatticeValue(ix, iy + 1, seed) * (1 - sx) + LatticeValue(ix + 1, iy + 1, seed) * sx;
  return top * (1 - sy) + bottom * sy;
}

// The weights add up to 1, which keeps the sum within [0, 1]; the coarse layer sways over 7 pixels
// and the fine one over 2.5.
double BandNoise(int x, int y, std::uint64_t seed) {
  return 0.65 * ValueNoise(x / 7.0, y / 7.0, seed) + 0.35 * ValueNoise(x / 2.5, y / 2.5, seed + 1);
}

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](std::uint8_t u, std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(u + (v - u) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}

enum class Edge { None, Tear, Drawing };

// What lies next to a pixel of the piece: another piece of the drawing (a tear), or
// nothing (the drawing's own edge).
Edge EdgeAt(int px, int py, const TearMap& map, int piece, const Image& picture) {
  static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  Edge edge = Edge::None;
  for (const auto& s : kSteps) {
    const int qx = px + s[0], qy = py + s[1];
    if (picture.AlphaAt(qx, qy) == 0) {
      // Kept only as a candidate while the other neighbours are looked at: a pixel that touches
      // both empty space and another piece counts as a tear.
      edge = Edge::Drawing;
    } else if (map.at(qx, qy) != piece) {
      return Edge::Tear;
    }
  }
  return edge;
}

// Chamfer distance (in thirds of a pixel) from every pixel to the nearest tear pixel.
std::vector<int> DistanceToTear(const std::vector<Edge>& edges, int w, int h) {
  // A quarter of the largest int, so that adding a step's cost to a pixel not reached yet cannot
  // overflow.
  constexpr int kFar = std::numeric_limits<int>::max() / 4;
  std::vector<int> d(edges.size(), kFar);
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (edges[i] == Edge::Tear) d[i] = 3;
  auto relax = [&](int x, int y, int dx, int dy, int cost) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    int& here = d[static_cast<std::size_t>(y * w + x)];
    here = std::min(here, d[static_cast<std::size_t>(ny * w + nx)] + cost);
  };
  // This pass carries distances right and down, the next one left and up; a tear's distance
  // reaches pixels on all its sides only after both. A straight step costs 3 and a diagonal 4,
  // close to 3 times the square root of 2.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      relax(x, y, -1, 0, 3);
      relax(x, y, 0, -1, 3);
      relax(x, y, -1, -1, 4);
      relax(x, y, 1, -1, 4);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, 1, 0, 3);
      relax(x, y, 0, 1, 3);
      relax(x, y, 1, 1, 4);
      relax(x, y, -1, 1, 4);
    }
  return d;
}

int Luma(Rgba c) {
  return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

}  // namespace

void DressEdges(Image& crop, const PixelRect& rect, const TearMap& map, int piece,
                const Image& picture, std::uint64_t seed) {
  const int w = crop.width(), h = crop.height();
  std::vector<Edge> edges(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), Edge::None);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (crop.at(x, y).a > 0)
        edges[static_cast<std::size_t>(y * w + x)] =
            EdgeAt(rect.x + x, rect.y + y, map, piece, picture);
  const std::vector<int> distance = DistanceToTear(edges, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba& p = crop.at(x, y);
      const std::uint8_t alpha = p.a;
      if (alpha == 0) continue;
      const std::size_t i = static_cast<std::size_t>(y * w + x);
      const double fromTear = distance[i] / 3.0;
      // The band is 1.5 to 4.5 pixels wide. Noise is read at picture positions, so it runs on
      // unbroken from one piece to the next. With a band of 4, a pixel at 3 is pure paper, at 3.5
      // keeps 17.5% of its ink and at 4 keeps 35%.
      const double band = 1.5 + 3.0 * BandNoise(rect.x + x, rect.y + y, seed);
      if (fromTear <= 1.0) {
        p = Mix(kPaper, kTearRim, 0.55);
      } else if (fromTear <= band) {
        // Paper fibres: a hint of the ink bleeding into the band's inner edge.
        p = Mix(kPaper, p, std::clamp((fromTear - band + 1.0) * 0.35, 0.0, 0.35));
      } else if (edges[i] == Edge::Drawing && Luma(p) > 170) {
        p = Mix(p, kDrawingRim, 0.35);
      }
      // Mixing from kPaper gives that colour's full alpha, so the pixel's own has to be put back.
      p.a = alpha;
    }
}

}  // namespace piecewise::levels
