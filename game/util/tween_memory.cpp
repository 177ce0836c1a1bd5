/*
 * Adding scans the whole list for an equal tween, and killing leaves the list unchanged, so it
 * only grows here.
 */
#include "game/util/tween_memory.h"

#include <algorithm>

namespace piecewise {

void TweenMemory::Add(const engine::Tween& tween) {
  if (std::find(ListTween.begin(), ListTween.end(), tween) == ListTween.end())
    ListTween.push_back(tween);
}

void TweenMemory::KillAll() const {
  for (const auto& tween : ListTween) tween.Kill(false);
}

}  // namespace piecewise
