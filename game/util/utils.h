#pragma once
// Small helpers shared by the whole game: resources by name, object trees, random choice
// and shuffling, list transfer, timeline reset and the version code.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/util/enum_util.h"

namespace engine {
class GameObject;
class Timeline;
}  // namespace engine

namespace piecewise {

class Utils {
 public:
  // The resource of type T (a sprite, clip, font: anything with T::Find(name, &error))
  // stored under `path`, or none.
  template <class T>
  static std::optional<T> ResourcesLoad(const std::string& path) {
    std::string error;
    T found = T::Find(path, &error);
    if (!error.empty()) return std::nullopt;
    return found;
  }

  // Sets the alpha of a graphic's colour, keeping red, green and blue.
  template <class T>
  static T& SetAlpha(T& g, float newAlpha) {
    g.color.a = newAlpha;
    return g;
  }

  // Puts `go` and every descendant, active or not, on the rendering layer of that name
  // (engine/scene/layer_mask.h). No object: nothing. A name that is no layer is logged as
  // an error and changes nothing.
  static void SetLayerRecursively(engine::GameObject* go, const std::string& layerName);

  // Destroys every direct child except those named exactly "TMP".
  static void DestroyChildren(engine::GameObject& parent);

  // A value picked by ordering the members by fresh 128-bit random identifiers.
  template <NamedEnum E>
  static std::optional<E> GetRandomEnumValue() {
    std::optional<E> best;
    std::pair<std::uint64_t, std::uint64_t> bestId{};
    for (E value : EnumUtil::FromEnumToArray<E>()) {
      std::pair<std::uint64_t, std::uint64_t> id{IdentifierSource()(), IdentifierSource()()};
      if (!best || id < bestId) {
        best = value;
        bestId = id;
      }
    }
    return best;
  }
  // Each member equally likely; none for an enumeration without members.
  template <NamedEnum E>
  static std::optional<E> RandomEnumValue() {
    auto values = EnumUtil::FromEnumToArray<E>();
    if (values.empty()) return std::nullopt;
    return values[engine::Random::Range(0, static_cast<int>(values.size()))];
  }

  // Fisher-Yates from the back, with this class's own generator.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    std::size_t n = list.size();
    while (n > 1) {
      std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng());
      --n;
      std::swap(list[k], list[n]);
    }
  }
  // Fisher-Yates from the front, with the game's shared generator.
  template <class T>
  static std::vector<T>& Shuffle2(std::vector<T>& ts) {
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i + 1 < count; ++i) std::swap(ts[i], ts[engine::Random::Range(i, count)]);
    return ts;
  }
  // Appends every element of Sender, in order, to Receiver. A list moved onto itself
  // stays as it is.
  template <class T>
  static void Transfer2List(const std::vector<T>& Sender, std::vector<T>& Receiver) {
    if (&Sender == &Receiver) return;
    Receiver.insert(Receiver.end(), Sender.begin(), Sender.end());
  }
  // A random integer of [minInclusive, maxExclusive) not in the exclusion; -1 when every
  // value of the range is excluded (or the range is empty). Each free value is equally
  // likely; a few plain draws first, then a pick among the free values, so it ends
  // whatever the exclusion holds without ever listing the range.
  static int RandomNumberExclusive(int minInclusive, int maxExclusive,
                                   const std::vector<int>& ExcList);
  template <class T>
  static bool IsOneOf(const T& target, const std::vector<T>& array) {
    return std::find(array.begin(), array.end(), target) != array.end();
  }

  // Stops the timeline, puts it back to 0 and shows that first frame. No timeline: nothing.
  static void TLReset(engine::Timeline& timeline);
  static void TLReset(engine::Timeline* timeline);

  // major * 10000 + minor * 100 + patch of the application's version ("1.2.3" gives
  // 10203); there is no store build number off the phone.
  static int GetVersionCode();
  static int VersionCodeOf(const std::string& version);

 private:
  static constexpr int kExclusiveDrawAttempts = 16;

  static std::mt19937& rng();
  static std::mt19937_64& IdentifierSource();
};

}  // namespace piecewise
