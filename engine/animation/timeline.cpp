/*
 * Advances a clock and writes each track's value at that time to its target. Update adds the
 * frame's length, settles what happens at the end, then calls Evaluate, which finds each target,
 * asks the track for its value and passes both to Apply. Play, Pause, Stop and SetTime only change
 * time_ and playing_, and of these Play alone also evaluates. Missing targets and components go
 * through WarnOnce, keyed so that a fault met every frame is logged once.
 */
#include "engine/animation/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
// Frame lengths are floats summed into a double; without slack the end could come a frame
// late on a rounding error.
constexpr double kSlackSeconds = 1e-6;

std::string TrackLabel(const TimelineTrack& track) {
  return "the " + std::string(TimelinePropertyName(track.property)) + " track of " +
         (track.target.empty() ? std::string("its own object") : "\"" + track.target + "\"");
}
}  // namespace

ENGINE_REGISTER_COMPONENT(Timeline)

void Timeline::Awake() {
  // A missing target shows when the object is made, not first when the timeline plays.
  for (const TimelineTrack& track : tracks) Target(track);
  if (playOnAwake) Play();
}

void Timeline::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  const double end = duration();
  const bool ended = time_ + kSlackSeconds >= end;
  if (ended) {
    // A loop of length 0 takes the other branch, which avoids dividing by zero and stops it.
    if (wrapMode == TimelineWrap::Loop && end > 0) {
      // Takes off all whole rounds at once and keeps the rest: with an end of 0.5, a time of 1.2
      // becomes 0.2. onEnd is still called once for that frame.
      time_ -= end * std::floor((time_ + kSlackSeconds) / end);
      // The slack can count a round that is a hair short, as 0.4999995 of 0.5, which leaves a time
      // just below 0.
      if (time_ < 0) time_ = 0;
    } else {
      time_ = end;
      playing_ = false;
    }
  }
  Evaluate();
  // Comes last, when the final pose is applied and playing_ is settled, so a handler on a holding
  // timeline can call Play and start again from 0.
  if (ended) onEnd.Invoke();
}

void Timeline::Play() {
  if (playing_) return;
  if (wrapMode == TimelineWrap::Hold && time_ + kSlackSeconds >= duration()) time_ = 0;
  playing_ = true;
  Evaluate();
}

void Timeline::Pause() {
  playing_ = false;
}

void Timeline::Stop() {
  playing_ = false;
  time_ = 0;
}

void Timeline::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, static_cast<double>(duration()));
}

float Timeline::duration() const {
  float end = 0;
  for (const TimelineTrack& track : tracks) end = std::max(end, track.duration());
  return end;
}

void Timeline::Evaluate() {
  for (const TimelineTrack& track : tracks)
    if (GameObject* target = Target(track)) Apply(track, *target, track.ValueAt(time_));
}

GameObject* Timeline::Target(const TimelineTrack& track) {
  GameObject& self = gameObject();
  GameObject* target = track.target.empty() ? &self : self.FindChild(track.target);
  if (!target)
    WarnOnce("target:" + track.target,
             "no object \"" + track.target + "\" below it; " + TrackLabel(track) + " is skipped");
  return target;
}

void Timeline::Apply(const TimelineTrack& track, GameObject& target, Vec2 value) {
  switch (track.property) {
    case TimelineProperty::Scale: {
      // A track's value has only x and y, so the target's own z is read and kept.
      const Vec3 s = target.localScale();
      target.SetLocalScale({value.x, value.y, s.z});
      return;
    }
    case TimelineProperty::Position:
      if (auto* rect = target.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(value);
      } else {
        target.SetLocalPosition({value, target.localPosition().z});
      }
      return;
    case TimelineProperty::Rotation:
      target.SetLocalRotation(value.x);
      return;
    case TimelineProperty::Alpha: {
      // Overshooting eases must not push the alpha out of range.
      const float alpha = Clamp01(value.x);
      // Only the first of these found gets the alpha: a canvas group goes before a graphic, a
      // graphic before a sprite.
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
      } else if (auto* graphic = target.GetComponent<Graphic>()) {
        graphic->color.a = alpha;
      } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->color.a = alpha;
      } else {
        WarnOnce("alpha:" + track.target, "\"" + track.target +
                                              "\" has no canvas group, graphic or sprite; " +
                                              TrackLabel(track) + " is skipped");
      }
      return;
    }
  }
}

void Timeline::WarnOnce(const std::string& key, const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("Timeline on " + World::PathOf(gameObject()) + ": " + what);
}

}  // namespace engine
