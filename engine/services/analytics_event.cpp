/*
 * Turns analytics events into JSON and back. Both writers build their params through one helper,
 * and the reader checks each field's type before taking its value, so a line of the wrong shape
 * yields a reason instead of an event.
 */
#include "engine/services/analytics_event.h"

namespace engine {

namespace {

// The list becomes an object keyed by name, so when two parameters share a name the later one
// wins.
Json Parameters(const AnalyticsEvent& event) {
  Json params = Json::object();
  for (const AnalyticsParameter& p : event.parameters)
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  return params;
}

}  // namespace

Json ToJson(const AnalyticsEvent& event) {
  return Json{{"seq", event.sequence},
              {"time_ms", event.timeMs},
              {"frame", event.frame},
              {"name", event.name},
              {"params", Parameters(event)}};
}

Json ToDumpJson(const AnalyticsEvent& event) {
  return Json{{"seq", event.sequence},
              {"frame", event.frame},
              {"name", event.name},
              {"params", Parameters(event)}};
}

std::optional<AnalyticsEvent> AnalyticsEventFromJson(const Json& j, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<AnalyticsEvent> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("not a JSON object");
  // The contains test comes first because operator[] on a const Json must not be given a missing
  // key. A negative or fractional number is refused too.
  if (!j.contains("seq") || !j["seq"].is_number_unsigned()) return fail("no sequence number");
  if (!j.contains("time_ms") || !j["time_ms"].is_number_integer()) return fail("no time");
  if (!j.contains("name") || !j["name"].is_string()) return fail("no event name");
  if (j.contains("params") && !j["params"].is_object()) return fail("parameters not an object");
  AnalyticsEvent event;
  event.sequence = j["seq"].get<std::uint64_t>();
  event.timeMs = j["time_ms"].get<std::int64_t>();
  // A missing or non-integer frame leaves the default 0 and does not reject the line.
  if (j.contains("frame") && j["frame"].is_number_integer())
    event.frame = j["frame"].get<std::int64_t>();
  event.name = j["name"].get<std::string>();
  if (j.contains("params")) {
    // Numbers come back as doubles, so a parameter written as 5 reads as 5.0.
    for (const auto& [key, value] : j["params"].items()) {
      if (value.is_string())
        event.parameters.push_back({key, value.get<std::string>()});
      else if (value.is_number())
        event.parameters.push_back({key, value.get<double>()});
      else
        return fail("a parameter is neither a string nor a number");
    }
  }
  return event;
}

}  // namespace engine
