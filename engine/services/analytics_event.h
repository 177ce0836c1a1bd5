#pragma once
// One analytics event as the sink records it: its name, its parameters (each a string or a
// real), when it was logged (wall-clock milliseconds since 1970, UTC, and the frame of the
// run) and its place in the profile's sequence of events.
//
// One event is one JSON line in the profile's log:
//   {"seq": 12, "time_ms": 1718000000000, "frame": 840, "name": "Chapter01_5",
//    "params": {"level": "5"}}

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::uint64_t sequence = 0;
  std::int64_t timeMs = 0;
  std::int64_t frame = 0;
  std::string name;
  std::vector<AnalyticsParameter> parameters;

  bool operator==(const AnalyticsEvent&) const = default;
};

Json ToJson(const AnalyticsEvent& event);
// The same without the wall-clock time, so that two runs of one script give the same state
// dump.
Json ToDumpJson(const AnalyticsEvent& event);
// None, with the reason in *error, when the line is not an event this sink wrote.
std::optional<AnalyticsEvent> AnalyticsEventFromJson(const Json& j, std::string* error);

}  // namespace engine
