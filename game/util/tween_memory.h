#pragma once
// The tweens filed under one key of the TweenHandler, in the order they were first filed,
// without duplicates. It only refers to them: a tween that finishes or is killed elsewhere
// stays in the list.

#include <vector>

#include "engine/tween/tween.h"

namespace piecewise {

class TweenMemory {
 public:
  std::vector<engine::Tween> ListTween;

  // Appends the tween unless the list already holds it.
  void Add(const engine::Tween& tween);
  // Kills every tween of the list, in list order, without completing it.
  void KillAll() const;
};

}  // namespace piecewise
