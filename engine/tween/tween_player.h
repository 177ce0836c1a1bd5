#pragma once
// The base of authored tween components: a value of type T that plays from a start value
// to an end value, with the duration, delay, ease, loops and clock set in the scene file.
// A subclass says where the value lives through four operations, called in this order of
// declaration: Interpolate (set the value for a progress factor), Addictive (add two values,
// for additive players), and the getter and setter of the current value.
//
// Authored fields: "from", "to", "duration", "delay", "ease", "loops" (-1 without end),
// "yoyo", "ignoreTimeScale", "playOnStart", "fromCurrent" (start from the value as it is
// when the play starts), "additive" (from and to are offsets from that value).

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

template <TweenValue T>
class TweenPlayer : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("from", &Self::fromValue)
        .Add("to", &Self::toValue)
        .Add("duration", &Self::duration)
        .Add("delay", &Self::delay)
        .Add("ease", &Self::ease)
        .Add("loops", &Self::loops)
        .Add("yoyo", &Self::yoyo)
        .Add("ignoreTimeScale", &Self::ignoreTimeScale)
        .Add("playOnStart", &Self::playOnStart)
        .Add("fromCurrent", &Self::fromCurrent)
        .Add("additive", &Self::additive);
  }

  T fromValue{};
  T toValue{};
  float duration = 1;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;
  bool yoyo = false;
  bool ignoreTimeScale = false;
  bool playOnStart = true;
  bool fromCurrent = false;
  bool additive = false;

  // Sets the value for `factor`, the eased progress: 0 at from(), 1 at end().
  virtual void Interpolate(float factor) = 0;
  virtual T Addictive(const T& a, const T& b) const = 0;
  virtual T current() const = 0;
  virtual void SetCurrent(const T& value) = 0;

  // The ends of the running (or last) play.
  const T& from() const { return from_; }
  const T& end() const { return end_; }

  // Plays from the start; a play still running is dropped first.
  void Play() {
    tween_.Kill();
    // The getter runs once, when the play starts after its delay: that is when the ends are
    // taken, so that "fromCurrent" and "additive" see the value of that moment.
    tween_ =
        Tween::Value<float>([this] { return TakeEnds(); },
                            [this](const float& factor) { Interpolate(factor); }, 1.0f, duration)
            .SetEase(ease)
            .SetDelay(delay)
            .SetLoops(loops, yoyo ? LoopType::Yoyo : LoopType::Restart)
            .SetUpdate(ignoreTimeScale)
            .SetTarget(*this);
  }
  void Stop(bool complete = false) { tween_.Kill(complete); }
  bool IsPlaying() const { return tween_.IsActive(); }
  const Tween& tween() const { return tween_; }

  void Start() override {
    if (playOnStart) Play();
  }
  // A disabled player holds still; enabling it again does not replay on its own.
  void OnDisable() override { Stop(); }

 private:
  float TakeEnds() {
    const T base = fromCurrent || additive ? current() : fromValue;
    from_ = additive ? Addictive(base, fromValue) : base;
    end_ = additive ? Addictive(base, toValue) : toValue;
    return 0.0f;
  }

  Tween tween_;
  T from_{};
  T end_{};
};

}  // namespace engine
