#include "tools/levels/torn_paper/piece_sites.h"

#include <limits>

namespace piecewise::levels {
namespace {

// Every second pixel each way is plenty to place a dozen sites.
constexpr int kSampleStep = 2;
constexpr int kMinAlpha = 128;
// Few enough rounds that the pieces keep some of the draw's irregularity rather than
// settling into a honeycomb.
constexpr int kRounds = 6;

std::vector<Point> Samples(const Image& picture) {
  std::vector<Point> out;
  for (int y = 0; y < picture.height(); y += kSampleStep)
    for (int x = 0; x < picture.width(); x += kSampleStep)
      if (picture.at(x, y).a >= kMinAlpha) out.push_back({x + 0.5, y + 0.5});
  return out;
}

double Distance2(Point a, Point b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

std::size_t Nearest(const std::vector<Point>& sites, Point p) {
  std::size_t best = 0;
  double least = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < sites.size(); ++i)
    if (const double d = Distance2(sites[i], p); d < least) {
      least = d;
      best = i;
    }
  return best;
}

// k-means++: each next site drawn with a chance that grows with the square of its distance
// from the sites so far, so that the first guesses already spread out.
std::vector<Point> FirstGuess(const std::vector<Point>& samples, int count, LevelRandom& random) {
  std::vector<Point> sites{
      samples[static_cast<std::size_t>(random.Int(0, static_cast<int>(samples.size())))]};
  std::vector<double> d2(samples.size(), std::numeric_limits<double>::max());
  while (static_cast<int>(sites.size()) < count) {
    double total = 0;
    for (std::size_t s = 0; s < samples.size(); ++s) {
      d2[s] = std::min(d2[s], Distance2(samples[s], sites.back()));
      total += d2[s];
    }
    double pick = random.Unit() * total;
    std::size_t chosen = samples.size() - 1;
    for (std::size_t s = 0; s < samples.size(); ++s)
      if ((pick -= d2[s]) < 0) {
        chosen = s;
        break;
      }
    sites.push_back(samples[chosen]);
  }
  return sites;
}

}  // namespace

std::vector<Point> SpreadSites(const Image& picture, int count, LevelRandom& random) {
  const std::vector<Point> samples = Samples(picture);
  if (static_cast<int>(samples.size()) < count) return {};
  std::vector<Point> sites = FirstGuess(samples, count, random);
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Point> sum(sites.size());
    std::vector<int> n(sites.size(), 0);
    for (const Point& p : samples) {
      const std::size_t i = Nearest(sites, p);
      sum[i].x += p.x;
      sum[i].y += p.y;
      ++n[i];
    }
    for (std::size_t i = 0; i < sites.size(); ++i)
      if (n[i] > 0) sites[i] = {sum[i].x / n[i], sum[i].y / n[i]};
  }
  return sites;
}

}  // namespace piecewise::levels
