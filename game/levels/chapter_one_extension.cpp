/*
 * Lengthens the chapter-1 list in place, one drawn scene at a time. Each round looks at the tail
 * of the list, decides whether the new place takes a bonus or an ordinary scene, and leaves the
 * choice among the names to DrawFresh.
 */
#include "game/levels/chapter_one_extension.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "game/levels/fresh_draw.h"

namespace piecewise {
namespace {

// The distinct, non-empty names of the scenes, in order of first mention.
std::vector<std::string> DistinctNames(std::vector<SceneReference>::const_iterator begin,
                                       std::vector<SceneReference>::const_iterator end) {
  std::vector<std::string> names;
  for (auto it = begin; it != end; ++it)
    if (!it->empty() && std::find(names.begin(), names.end(), it->name()) == names.end())
      names.push_back(it->name());
  return names;
}

}  // namespace

bool IsChapterOneBonusPlace(int index, int authored) {
  // With 103 authored scenes, 105 is a bonus place and 100 is not; with 110 authored, 105 keeps
  // its authored scene and 110 is the first bonus place.
  return index > kFirstBonusAfter && index % kBonusEvery == 0 && index >= authored;
}

int ExtendChapterOneList(std::vector<SceneReference>& list, int authored,
                         const std::vector<SceneReference>& bonus, std::mt19937_64& draw) {
  // Keeps the iterator begin() + authored on the next line inside the list.
  authored = std::clamp(authored, 0, static_cast<int>(list.size()));
  const std::vector<std::string> scenes = DistinctNames(list.begin(), list.begin() + authored);
  const std::vector<std::string> bonusScenes = DistinctNames(bonus.begin(), bonus.end());
  // Without a named scene there is nothing to draw from, and the list stays as it is.
  if (scenes.empty()) return static_cast<int>(list.size());
  auto range = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(draw); };

  // A list of 120 authored scenes grows to 240 on the first call and to 360 on the next.
  for (int added = 0; added < authored; ++added) {
    const int place = static_cast<int>(list.size());
    const std::size_t span = std::min<std::size_t>(kChapterOneFreshSpan, list.size());
    std::vector<std::string> recent;
    // Rebuilt every round, oldest first, so that it includes the scenes this loop has just
    // appended.
    for (auto it = list.end() - static_cast<std::ptrdiff_t>(span); it != list.end(); ++it)
      recent.push_back(it->name());
    auto isRecent = [&](const std::string& name) {
      return std::find(recent.begin(), recent.end(), name) != recent.end();
    };
    const bool bonusFree = std::any_of(bonusScenes.begin(), bonusScenes.end(),
                                       [&](const std::string& name) { return !isRecent(name); });
    const std::vector<std::string>& from =
        IsChapterOneBonusPlace(place, authored) && bonusFree ? bonusScenes : scenes;
    list.push_back({from[DrawFresh(from, recent, range)]});
  }
  return static_cast<int>(list.size());
}

}  // namespace piecewise
