#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/time/time.h"

namespace engine {
namespace {
// Frame lengths are floats summed into a double; without slack a tween could end one frame
// late on a rounding error.
constexpr double kSlackSeconds = 1e-6;
}  // namespace

ENGINE_REGISTER_SYSTEM(TweenSystem, 300)

TweenSystem::TweenSystem(Runtime&) {}

TweenSystem* TweenSystem::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().system<TweenSystem>() : nullptr;
}

std::shared_ptr<TweenState> TweenSystem::Add(std::unique_ptr<TweenTrack> track, float seconds,
                                             TweenTarget target) {
  auto tween = std::make_shared<TweenState>();
  tween->id = nextId_++;
  tween->track = std::move(track);
  tween->target = target;
  tween->writes = target;  // SetTarget may change whom the tween belongs to, never this
  tween->duration = seconds > 0 ? seconds : 0;
  tweens_.push_back(tween);
  return tween;
}

void TweenSystem::Kill(TweenState& tween, bool complete) {
  if (tween.dead) return;
  if (complete)
    Complete(tween);
  else
    tween.dead = true;
}

template <class Matches>
int TweenSystem::KillAllOf(const Matches& matches, bool complete) {
  int killed = 0;
  // Completion callbacks may start tweens; those are new and survive this call.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState* tween = tweens_[i].get();
    if (tween->dead || !matches(*tween)) continue;
    Kill(*tween, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillAll(const GameObject& target, bool complete) {
  return KillAllOf([&](const TweenState& t) { return t.target.Is(target); }, complete);
}

// A component's tweens are those that belong to it and those that write to it (a UI
// element's slide works through its rect transform).
int TweenSystem::KillAll(const Component& target, bool complete) {
  return KillAllOf(
      [&](const TweenState& t) { return t.target.Is(target) || t.writes.Reaches(target); },
      complete);
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; }));
}

int TweenSystem::finishingCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](auto& t) { return !t->dead && t->loops >= 0; }));
}

void TweenSystem::Update() {
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenState* tween = tweens_[i].get();  // the list may grow under us; the tween stays put
    if (!tween->dead) Step(*tween);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

void TweenSystem::Step(TweenState& tween) {
  if (!tween.TargetsAlive()) {
    tween.dead = true;
    return;
  }
  tween.elapsed += tween.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (tween.elapsed + kSlackSeconds < tween.delay) return;
  if (!EnsureBegun(tween)) return;
  const double played = std::max(0.0, tween.elapsed - tween.delay);
  const double total = tween.TotalLength();
  if (total >= 0 && played + kSlackSeconds >= total) {
    Complete(tween);
    return;
  }
  if (tween.track) tween.track->Apply(EaseValue(tween.ease, tween.LoopProgress(played)));
}

// False when a target is gone (then the track must not be touched: it reaches the target
// through the pointers it was made with), or when the start killed the tween or destroyed
// its target.
bool TweenSystem::EnsureBegun(TweenState& tween) {
  if (!tween.TargetsAlive()) return false;
  if (tween.begun) return true;
  tween.begun = true;
  if (tween.track) tween.track->Begin();
  return !tween.dead && tween.TargetsAlive();
}

// Also reached from a kill with completing at any time of the frame, so a target destroyed
// since the last step is caught here and the tween only ends.
void TweenSystem::Complete(TweenState& tween) {
  if (!EnsureBegun(tween)) {
    tween.dead = true;
    return;
  }
  tween.dead = true;
  if (tween.track) {
    if (tween.EndsAtStart())
      tween.track->Apply(0);
    else
      tween.track->Finish();
  }
  if (!tween.TargetsAlive()) return;
  auto callback = std::move(tween.onComplete);
  tween.onComplete = nullptr;
  if (callback) callback();
}

}  // namespace engine
