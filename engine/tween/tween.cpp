/*
 * Builds the tracks that read and write an object's position, rotation or scale, and carries a
 * handle's options to the running tween. The transform factories wrap a getter and a setter in a
 * track and go through Start, which adds it to the current tween system and returns a handle to
 * the new state. The system owns that state; the handle keeps a weak pointer and the id. Options
 * resolve the pointer through Live first, then write straight into the shared state, or do nothing
 * once the tween is dead or gone.
 */
#include "engine/tween/tween.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween_system.h"

namespace engine {
namespace {

// T cannot be deduced from lambdas, so callers name it, as in Track<Vec3>, and the lambdas convert
// to std::function.
template <class T>
std::unique_ptr<TweenTrack> Track(std::function<T()> get, std::function<void(const T&)> set, T to) {
  return std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), to);
}

// With shortest the track turns the short way, without it through the whole difference: from 350
// to 10 that is +20 against -340.
std::unique_ptr<TweenTrack> Angle(std::function<float()> get, std::function<void(float)> set,
                                  float to, bool shortest) {
  return std::make_unique<AngleTrack>(std::move(get), std::move(set), to, shortest);
}

}  // namespace

// The object outlives every call below: the tween targets it and stops once it is gone.

Tween Tween::Move(GameObject& o, Vec3 to, float seconds) {
  auto* p = &o;
  return Start(
      Track<Vec3>([p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, to),
      seconds, TweenTarget(o));
}

Tween Tween::MoveX(GameObject& o, float x, float seconds) {
  auto* p = &o;
  return Start(Track<float>([p] { return p->position().x; },
                            [p](const float& v) {
                              // Read afresh at each write, so only x is replaced and a MoveY
                              // running on the same object keeps its effect.
                              Vec3 at = p->position();
                              p->SetPosition({v, at.y, at.z});
                            },
                            x),
               seconds, TweenTarget(o));
}

Tween Tween::MoveY(GameObject& o, float y, float seconds) {
  auto* p = &o;
  return Start(Track<float>([p] { return p->position().y; },
                            [p](const float& v) {
                              Vec3 at = p->position();
                              p->SetPosition({at.x, v, at.z});
                            },
                            y),
               seconds, TweenTarget(o));
}

Tween Tween::LocalMove(GameObject& o, Vec3 to, float seconds) {
  auto* p = &o;
  return Start(Track<Vec3>([p] { return p->localPosition(); },
                           [p](const Vec3& v) { p->SetLocalPosition(v); }, to),
               seconds, TweenTarget(o));
}

Tween Tween::LocalMoveX(GameObject& o, float x, float seconds) {
  auto* p = &o;
  return Start(Track<float>([p] { return p->localPosition().x; },
                            [p](const float& v) {
                              // Read afresh for the same reason as in MoveX, here relative to the
                              // parent.
                              Vec3 at = p->localPosition();
                              p->SetLocalPosition({v, at.y, at.z});
                            },
                            x),
               seconds, TweenTarget(o));
}

Tween Tween::LocalMoveY(GameObject& o, float y, float seconds) {
  auto* p = &o;
  return Start(Track<float>([p] { return p->localPosition().y; },
                            [p](const float& v) {
                              Vec3 at = p->localPosition();
                              p->SetLocalPosition({at.x, v, at.z});
                            },
                            y),
               seconds, TweenTarget(o));
}

Tween Tween::RotateZ(GameObject& o, float degrees, float seconds) {
  auto* p = &o;
  return Start(
      Angle([p] { return p->rotation(); }, [p](float d) { p->SetRotation(d); }, degrees, true),
      seconds, TweenTarget(o));
}

Tween Tween::LocalRotateZ(GameObject& o, float degrees, float seconds) {
  auto* p = &o;
  return Start(Angle([p] { return p->localRotation(); }, [p](float d) { p->SetLocalRotation(d); },
                     degrees, true),
               seconds, TweenTarget(o));
}

Tween Tween::RotateAbsolute(GameObject& o, float degrees, float seconds) {
  auto* p = &o;
  return Start(
      Angle([p] { return p->rotation(); }, [p](float d) { p->SetRotation(d); }, degrees, false),
      seconds, TweenTarget(o));
}

Tween Tween::Scale(GameObject& o, Vec3 to, float seconds) {
  auto* p = &o;
  return Start(
      Track<Vec3>([p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, to),
      seconds, TweenTarget(o));
}

Tween Tween::Scale(GameObject& o, float to, float seconds) {
  return Scale(o, Vec3{to, to, to}, seconds);
}

// The wait is the tween's duration, and the callback fills its single completion slot, so chaining
// OnComplete on the result replaces it. SetLoops(3) on a 2 second call makes it fire once, after 6
// seconds. Outside a run the callback is dropped uncalled.
Tween Tween::DelayedCall(float seconds, std::function<void()> callback) {
  return Start(nullptr, seconds, TweenTarget{}).OnComplete(std::move(callback));
}

int Tween::KillAll(const GameObject& target, bool complete) {
  auto* system = TweenSystem::Current();
  return system ? system->KillAll(target, complete) : 0;
}

int Tween::KillAll(const Component& target, bool complete) {
  auto* system = TweenSystem::Current();
  return system ? system->KillAll(target, complete) : 0;
}

// The id is copied so that handles still compare after the state is freed.
Tween::Tween(const std::shared_ptr<TweenState>& state) : state_(state), id_(state->id) {}

Tween Tween::Start(std::unique_ptr<TweenTrack> track, float seconds, TweenTarget target) {
  auto* system = TweenSystem::Current();
  if (!system) return Tween{};  // outside a run there is no frame to tween in
  // Add turns a duration that is not above 0 into 0; such a tween completes on the first step that
  // reaches the end of its delay.
  return Tween(system->Add(std::move(track), seconds, target));
}

// A killed tween stays in the system's list until an Update sweeps it out, so a successful lock
// alone does not mean live.
TweenState* Tween::Live() const {
  auto state = state_.lock();
  // The system owns the tween; the lock only tells whether it still exists.
  return state && !state->dead ? state.get() : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
  if (auto* t = Live()) t->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // Delay is measured from the tween's creation: setting 1 on a tween that has run 0.5 seconds
  // holds it for another 0.5, then plays from the first loop's start.
  if (auto* t = Live()) t->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (auto* t = Live()) {
    // Any negative count becomes -1, endless; 0 is kept and plays once, as TotalLength counts it
    // as 1.
    t->loops = loops < 0 ? -1 : loops;
    t->loopType = type;
  }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* t = Live()) t->onComplete = std::move(callback);
  return *this;
}

Tween Tween::SetUpdate(bool realTime) const {
  if (auto* t = Live()) t->realTime = realTime;
  return *this;
}

Tween Tween::SetTarget(GameObject& target) const {
  // Changes only the owner, so KillAll on the earlier object no longer finds this tween.
  if (auto* t = Live()) t->target = TweenTarget(target);
  return *this;
}

Tween Tween::SetTarget(Component& target) const {
  if (auto* t = Live()) t->target = TweenTarget(target);
  return *this;
}

bool Tween::IsActive() const {
  return Live() != nullptr;
}

void Tween::Kill(bool complete) const {
  // Completing runs the callback inside this call. The tween is marked dead beforehand, so a Kill
  // from within the callback does nothing.
  if (auto* t = Live()) TweenSystem::Kill(*t, complete);
}

}  // namespace engine
