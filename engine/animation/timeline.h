#pragma once
// Plays an authored sequence: tracks that move properties of the object and its children
// through keys (engine/animation/timeline_track.h has the track format). In a file:
//
//   {"type": "Timeline", "fields": {
//     "playOnAwake": false, "wrapMode": "Hold",
//     "tracks": [{"target": "Trophy", "property": "scale",
//                 "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1, "ease":
//                 "OutBack"}]}]}}
//
//   playOnAwake  plays as soon as the object is made
//   wrapMode     "Hold": at the end the last frame stays and the timeline stops;
//                "Loop": at the end it starts again from 0
//
// While it plays, the time advances with game time once per frame (an inactive object's
// timeline waits) and every track is applied. `duration` is the time of the latest key.
// onEnd is called when a holding timeline reaches its end, and each time a looping one
// comes round.
//
// A track whose target is not there, or has nothing the property can move, is skipped and
// reported once per timeline with the object's path.

#include <string>
#include <vector>

#include "engine/animation/timeline_track.h"
#include "engine/render/named_enum_codec.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class TimelineWrap { Hold, Loop };

template <>
struct EnumNames<TimelineWrap> {
  static constexpr std::array<std::pair<TimelineWrap, const char*>, 2> kTable{
      {{TimelineWrap::Hold, "Hold"}, {TimelineWrap::Loop, "Loop"}}};
};
template <>
struct FieldCodec<TimelineWrap> : NamedEnumCodec<TimelineWrap> {};

class Timeline : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("playOnAwake", &Self::playOnAwake)
        .Add("wrapMode", &Self::wrapMode)
        .Add("tracks", &Self::tracks);
  }

  bool playOnAwake = false;
  TimelineWrap wrapMode = TimelineWrap::Hold;
  std::vector<TimelineTrack> tracks;

  UiEvent<> onEnd;

  // Reports the tracks whose target is missing, then plays when playOnAwake.
  void Awake() override;
  void Update() override;

  // Plays on from the current time and shows it at once; a holding timeline that stands at
  // its end starts again from 0. Playing already: nothing.
  void Play();
  // Stops where it is; Play goes on from there.
  void Pause();
  // Stops and goes back to 0. The objects keep the pose they have until the next Evaluate.
  void Stop();
  // Applies every track's value at the current time to its target.
  void Evaluate();

  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  // Clamped to 0..duration; shown by the next Evaluate (or frame, when playing).
  void SetTime(double seconds);
  float duration() const;

 private:
  GameObject* Target(const TimelineTrack& track);
  void Apply(const TimelineTrack& track, GameObject& target, Vec2 value);
  void WarnOnce(const std::string& key, const std::string& what);

  double time_ = 0;
  bool playing_ = false;
  std::vector<std::string> warned_;
};

}  // namespace engine
