#include "tools/levels/torn_paper/piece_regions.h"

#include <algorithm>
#include <map>

namespace piecewise::levels {
namespace {

// The regions of pixels that have alpha and share a key, each a list of pixel indices.
// `key` of -1 marks a pixel that belongs to none.
template <class Key>
std::vector<std::vector<std::size_t>> Regions(int width, int height, const Key& key) {
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<char> seen(n, 0);
  std::vector<std::vector<std::size_t>> regions;
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < n; ++start) {
    if (seen[start] || key(start) < 0) continue;
    const int own = key(start);
    regions.emplace_back();
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      regions.back().push_back(i);
      const int x = static_cast<int>(i % static_cast<std::size_t>(width));
      const int y = static_cast<int>(i / static_cast<std::size_t>(width));
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const std::size_t j = static_cast<std::size_t>(ny) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(nx);
          if (!seen[j] && key(j) == own) {
            seen[j] = 1;
            stack.push_back(j);
          }
        }
    }
  }
  return regions;
}

int AlphaOf(const Image& image, std::size_t i) {
  const auto w = static_cast<std::size_t>(image.width());
  return image.at(static_cast<int>(i % w), static_cast<int>(i / w)).a;
}

}  // namespace

int CountRegions(const Image& image) {
  return static_cast<int>(Regions(image.width(), image.height(), [&](std::size_t i) {
                            return AlphaOf(image, i) > 0 ? 0 : -1;
                          }).size());
}

Image DropSpecks(const Image& picture, double leastShare) {
  Image out = picture;
  const double least = leastShare * static_cast<double>(picture.AlphaSum());
  const auto w = static_cast<std::size_t>(picture.width());
  for (const auto& region : Regions(picture.width(), picture.height(), [&](std::size_t i) {
         return AlphaOf(picture, i) > 0 ? 0 : -1;
       })) {
    double alpha = 0;
    for (std::size_t i : region) alpha += AlphaOf(picture, i);
    if (alpha >= least) continue;
    for (std::size_t i : region) out.at(static_cast<int>(i % w), static_cast<int>(i / w)) = {};
  }
  return out;
}

int MergeIslands(const Image& picture, int pieces, std::vector<int>& labels) {
  const int width = picture.width(), height = picture.height();
  const auto w = static_cast<std::size_t>(width);
  auto key = [&](std::size_t i) { return AlphaOf(picture, i) > 0 ? labels[i] : -1; };
  int handed = 0;
  // Each hand-over joins the island to a region of its new piece, so the regions only
  // ever get fewer and the loop ends. A pass hands over at most one island between pieces
  // it has not touched yet, since the regions it found are only true of those.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<char> touched(static_cast<std::size_t>(pieces), 0);
    const auto regions = Regions(width, height, key);
    std::vector<std::vector<const std::vector<std::size_t>*>> byPiece(
        static_cast<std::size_t>(pieces));
    for (const auto& r : regions)
      byPiece[static_cast<std::size_t>(labels[r.front()])].push_back(&r);
    for (auto& own : byPiece) {
      if (own.size() < 2 || touched[static_cast<std::size_t>(labels[own.front()->front()])])
        continue;
      std::sort(own.begin(), own.end(), [](auto* a, auto* b) { return a->size() < b->size(); });
      // The smallest island that touches another piece goes to the one it touches most.
      for (std::size_t k = 0; k + 1 < own.size(); ++k) {
        const std::vector<std::size_t>& island = *own[k];
        const int from = labels[island.front()];
        std::map<int, int> touches;
        for (std::size_t i : island) {
          const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
              const std::size_t j = static_cast<std::size_t>(ny) * w + static_cast<std::size_t>(nx);
              const int other = key(j);
              if (other >= 0 && other != from) ++touches[other];
            }
        }
        if (touches.empty()) continue;
        const auto most = std::max_element(touches.begin(), touches.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        if (touched[static_cast<std::size_t>(most->first)]) {
          changed = true;  // its neighbour changed in this pass: the next one hands it over
          break;
        }
        for (std::size_t i : island) labels[i] = most->first;
        touched[static_cast<std::size_t>(from)] = touched[static_cast<std::size_t>(most->first)] =
            1;
        ++handed;
        changed = true;
        break;
      }
    }
  }
  return handed;
}

}  // namespace piecewise::levels
