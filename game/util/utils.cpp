/*
 * Implements the helpers that need no template: layer changes and child removal on object trees,
 * timeline reset, a random draw with exclusions, and the version code. The two generators made
 * here serve the header's Shuffle and GetRandomEnumValue, while the draw with exclusions uses the
 * engine's shared generator.
 */
#include "game/util/utils.h"

#include <algorithm>
#include <charconv>

#include "engine/animation/timeline.h"
#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/world.h"
#include "engine/version.h"

namespace piecewise {

std::mt19937& Utils::rng() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

std::mt19937_64& Utils::IdentifierSource() {
  // Two draws from the random device, one shifted into the upper half, fill the 64-bit seed.
  static std::mt19937_64 generator{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                   std::random_device{}()};
  return generator;
}

namespace {
void SetLayerOfTree(engine::GameObject& o, int layer) {
  o.SetLayer(layer);
  for (const auto& child : o.children())
    if (!child->IsDestroyed()) SetLayerOfTree(*child, layer);
}
}  // namespace

void Utils::SetLayerRecursively(engine::GameObject* go, const std::string& layerName) {
  if (!go) return;
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // The name is resolved once before the walk, so an unknown layer leaves the whole tree
  // untouched.
  if (layer < 0) {
    engine::Log::Error("Utils.SetLayerRecursively: no rendering layer is called \"" + layerName +
                       "\" (the named layers are " + engine::LayerMask::NamedLayersText() +
                       "); the layers under " + engine::World::PathOf(*go) + " are unchanged");
    return;
  }
  SetLayerOfTree(*go, layer);
}

void Utils::TLReset(engine::Timeline& timeline) {
  timeline.Stop();
  timeline.SetTime(0);
  timeline.Evaluate();
}

void Utils::TLReset(engine::Timeline* timeline) {
  if (timeline) TLReset(*timeline);
}

void Utils::DestroyChildren(engine::GameObject& parent) {
  // The children are gathered first, so that destroying one cannot disturb the list being walked.
  std::vector<engine::GameObject*> doomed;
  for (auto& child : parent.children())
    if (!child->IsDestroyed() && child->name() != "TMP") doomed.push_back(child.get());
  for (engine::GameObject* child : doomed) engine::World::Current().Destroy(*child);
}

int Utils::RandomNumberExclusive(int minInclusive, int maxExclusive,
                                 const std::vector<int>& ExcList) {
  if (maxExclusive <= minInclusive) return -1;
  // The subtraction is done in 64 bits because a range from a negative to a large positive bound
  // can overflow int.
  const std::int64_t size = static_cast<std::int64_t>(maxExclusive) - minInclusive;
  std::vector<int> excluded;
  for (int v : ExcList)
    if (v >= minInclusive && v < maxExclusive) excluded.push_back(v);
  // Sorting serves the binary search and the walk below; duplicates must go, or freeCount would
  // come out too small.
  std::sort(excluded.begin(), excluded.end());
  excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
  const std::int64_t freeCount = size - static_cast<std::int64_t>(excluded.size());
  if (freeCount <= 0) return -1;

  // Mostly free ranges answer at the first few draws; a crowded one stops guessing soon.
  for (int attempt = 0; attempt < kExclusiveDrawAttempts; ++attempt) {
    // With half the range excluded, all 16 draws miss about once in 65536 calls.
    const int v = engine::Random::Range(minInclusive, maxExclusive);
    if (!std::binary_search(excluded.begin(), excluded.end(), v)) return v;
  }
  // The k-th free value: start at min + k and step over every excluded value at or below.
  std::int64_t value = minInclusive + std::uniform_int_distribution<std::int64_t>(
                                          0, freeCount - 1)(engine::Random::Generator());
  // For the range 0 to 6 with 1, 2 and 4 excluded, the free values are 0, 3 and 5. Offset 1 starts
  // at 1, steps over 1 and 2 to reach 3, and stops at 4.
  for (int e : excluded) {
    if (e > value) break;
    ++value;
  }
  return static_cast<int>(value);
}

int Utils::VersionCodeOf(const std::string& version) {
  int parts[3] = {0, 0, 0};
  const char* p = version.data();
  const char* end = p + version.size();
  for (int i = 0; i < 3 && p < end; ++i) {
    // A failed parse leaves its part at 0, so "2.x" gives 20000.
    auto [next, ec] = std::from_chars(p, end, parts[i]);
    if (ec != std::errc()) break;
    p = next;
    if (p < end && *p == '.')
      ++p;
    else
      break;
  }
  // Codes sort like versions only while minor and patch stay below 100: 1.100.0 and 2.0.0 both
  // give 20000.
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

int Utils::GetVersionCode() {
  return VersionCodeOf(engine::AppVersion());
}

}  // namespace piecewise
