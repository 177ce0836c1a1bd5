#pragma once
// The authored tracks of a Timeline (engine/animation/timeline.h). A track moves one
// property of one object through keys:
//
//   {"target": "Stars/Star1", "property": "scale",
//    "keys": [{"time": 0.24, "value": 0},
//             {"time": 0.54, "value": 1, "ease": "OutBack"}]}
//
//   target    the object's path below the timeline's own object ("a/b"); left out or "",
//             the timeline's object itself
//   property  "scale"     local scale x and y: a number for both, or [x, y]
//             "position"  [x, y]: the anchored position of a UI element (canvas units),
//                         the local position of anything else
//             "rotation"  local rotation about z, degrees
//             "alpha"     0..1: the object's canvas group, else its UI graphic, else its
//                         sprite renderer
//   keys      at least one; times in seconds from the start, never decreasing. "ease" (an
//             ease name, engine/tween/ease.h; "Linear" when left out) shapes the way from
//             the key before to this one.
//
// Before its first key a track holds the first value, after its last key the last value. A
// track with a bad value is dropped with a message naming the file and the place; the
// other tracks still play.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/named_enum_codec.h"
#include "engine/scene/field_codec.h"
#include "engine/tween/ease.h"

namespace engine {

enum class TimelineProperty { Scale, Position, Rotation, Alpha };

template <>
struct EnumNames<TimelineProperty> {
  static constexpr std::array<std::pair<TimelineProperty, const char*>, 4> kTable{
      {{TimelineProperty::Scale, "scale"},
       {TimelineProperty::Position, "position"},
       {TimelineProperty::Rotation, "rotation"},
       {TimelineProperty::Alpha, "alpha"}}};
};

// "scale", "position", "rotation" or "alpha".
std::string_view TimelinePropertyName(TimelineProperty property);

struct TimelineKey {
  float time = 0;
  Vec2 value;  // one-number properties use x
  Ease ease = Ease::Linear;
  bool operator==(const TimelineKey&) const = default;
};

struct TimelineTrack {
  std::string target;
  TimelineProperty property = TimelineProperty::Scale;
  std::vector<TimelineKey> keys;

  // The time of the last key (0 without keys).
  float duration() const;
  // The value at `time` seconds; between two keys the later key's ease carries the earlier
  // value to the later one.
  Vec2 ValueAt(double time) const;
  bool operator==(const TimelineTrack&) const = default;
};

// Reads one track. On a bad value answers false with the place below the track's own
// pointer in *at ("/keys/1/ease") and the reason in *why.
bool ReadTimelineTrack(const Json& j, TimelineTrack& out, std::string* at, std::string* why,
                       std::vector<std::string>* ignored = nullptr);
Json SaveTimelineTrack(const TimelineTrack& track);

// A list of tracks in a file: a bad track is dropped with a warning, a value that is not a
// list refuses the file.
template <>
struct FieldCodec<std::vector<TimelineTrack>> {
  static Json Save(const std::vector<TimelineTrack>& tracks, const SaveContext&);
  static bool Load(const Json& j, std::vector<TimelineTrack>& tracks, LoadContext& ctx);
};

}  // namespace engine
