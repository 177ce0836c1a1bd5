#include "game/levels/chapter_one_extension.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/random.h"

namespace piecewise {

int ExtendChapterOneList(std::vector<SceneReference>& list) {
  const std::size_t kept = std::min<std::size_t>(list.size(), kChapterOneKeptScenes);
  std::vector<SceneReference> setAside(std::make_move_iterator(list.begin() + kept),
                                       std::make_move_iterator(list.end()));
  list.resize(kept);

  const int m = static_cast<int>(kept);
  std::vector<SceneReference> added;
  added.reserve(kept + setAside.size());
  for (int i = 0; i < m; ++i) added.push_back(list[engine::Random::Range(0, m)]);

  // The draw leaves out the last element while others remain, so the former last scene
  // of the list always ends the extension.
  while (!setAside.empty()) {
    const int r = static_cast<int>(setAside.size());
    const int pick = engine::Random::Range(0, r - 1);
    added.push_back(std::move(setAside[pick]));
    setAside.erase(setAside.begin() + pick);
  }

  list.insert(list.end(), std::make_move_iterator(added.begin()),
              std::make_move_iterator(added.end()));
  return static_cast<int>(list.size());
}

}  // namespace piecewise
