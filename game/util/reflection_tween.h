#pragma once
// What the float, 2D-vector and 3D-vector reflection tweens share: they play a value that
// lives in a member of another component (the main member) and copy every value they write
// into further members (`extraValue`). A member whose target has been destroyed is skipped;
// with the main target gone the current value reads as zero.

#include <vector>

#include "engine/tween/tween_player.h"
#include "game/util/reflected_member.h"

namespace piecewise {

template <engine::TweenValue V>
class ReflectionTween : public engine::TweenPlayer<V> {
 public:
  std::vector<ReflectedMember<V>> extraValue;

  void Interpolate(float factor) override {
    SetCurrent(this->from() + (this->end() - this->from()) * factor);
  }
  V Addictive(const V& a, const V& b) const override { return a + b; }
  V current() const override {
    V value{};
    if (!mainMember().Read(value)) return V{};
    return value;
  }
  void SetCurrent(const V& value) override {
    mainMember().Write(value);
    for (const auto& extra : extraValue) extra.Write(value);
  }

 protected:
  virtual const ReflectedMember<V>& mainMember() const = 0;
};

}  // namespace piecewise
