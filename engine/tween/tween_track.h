#pragma once
// What a tween drives: reads its start value when it begins, blends towards its end value
// each frame and lands exactly on the end value when it completes. A delayed call has no
// track.

#include <functional>
#include <optional>

#include "engine/tween/tween_value.h"

namespace engine {

class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Once, on the frame the tween starts (after its delay): the start value is read here,
  // so a tween queued behind a delay starts from wherever its target is by then.
  virtual void Begin() = 0;
  // share: the eased progress, 0 at the start value and 1 at the end value.
  virtual void Apply(float share) = 0;
  virtual void Finish() = 0;
};

template <TweenValue T>
class ValueTrack final : public TweenTrack {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  // From the getter's value at the start.
  ValueTrack(Getter getter, Setter setter, T to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  // From a fixed value.
  ValueTrack(T from, T to, Setter setter) : setter_(std::move(setter)), from_(from), to_(to) {}

  void Begin() override {
    if (getter_) from_ = getter_();
  }
  void Apply(float share) override { setter_(TweenLerp(from_, to_, share)); }
  void Finish() override { setter_(to_); }

 private:
  Getter getter_;
  Setter setter_;
  T from_{};
  T to_;
};

// A turn about z in degrees. The shortest way turns by at most half a circle towards an
// angle equal to the end modulo 360 and then lands on the end value as given; the exact
// way turns through every degree between start and end (0 to 360 is a full turn).
class AngleTrack final : public TweenTrack {
 public:
  AngleTrack(std::function<float()> getter, std::function<void(float)> setter, float to,
             bool shortest)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to), shortest_(shortest) {}

  void Begin() override;
  void Apply(float share) override { setter_(TweenLerp(from_, end_, share)); }
  void Finish() override { setter_(to_); }

  // The turn in (-180, 180] that brings `from` to an angle equal to `to` modulo 360.
  static float ShortestTurn(float from, float to);

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float to_;
  bool shortest_;
  float from_ = 0, end_ = 0;
};

}  // namespace engine
