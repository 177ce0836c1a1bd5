/*
 * Converts tracks between JSON and TimelineTrack and works out a track's value at a given time.
 * FieldCodec::Load calls ReadTimelineTrack for each entry, which runs a TrackReader that stops at
 * the first bad value; Save goes the other way through SaveTimelineTrack. The reader refuses keys
 * that go back in time, and duration and ValueAt depend on that order without checking it. Each
 * value is held as a Vec2, of which rotation and alpha use x alone.
 */
#include "engine/animation/timeline_track.h"

#include <algorithm>

namespace engine {
namespace {

using Codec = NamedEnumCodec<TimelineProperty>;

bool OneNumber(TimelineProperty p) {
  return p == TimelineProperty::Rotation || p == TimelineProperty::Alpha;
}

// Reads one track, stopping at the first bad value with where it was and why.
class TrackReader {
 public:
  // Each of the three pointers may be null; the detail it would have received is then left out.
  TrackReader(std::string* at, std::string* why, std::vector<std::string>* ignored)
      : at_(at), why_(why), ignored_(ignored) {}

  bool Read(const Json& j, TimelineTrack& out) {
    if (!j.is_object()) return Fail("", "expected a track {\"target\", \"property\", \"keys\"}");
    if (j.contains("target")) {
      if (!j["target"].is_string()) return Fail("/target", "expected an object path");
      out.target = j["target"].get<std::string>();
    }
    if (!j.contains("property")) return Fail("/property", "every track needs a property");
    // Comes before the keys because the property decides which form of value ReadValue accepts.
    if (!ReadProperty(j["property"], out.property)) return false;
    if (!j.contains("keys")) return Fail("/keys", "every track needs its keys");
    if (!ReadKeys(j["keys"], out)) return false;
    for (const auto& [key, value] : j.items())
      if (key != "target" && key != "property" && key != "keys" && ignored_)
        ignored_->push_back("/" + key);
    return true;
  }

 private:
  bool ReadProperty(const Json& j, TimelineProperty& out) {
    if (j.is_string())
      for (const auto& [value, name] : EnumNames<TimelineProperty>::kTable)
        if (Codec::SameName(j.get<std::string>(), name)) return (out = value, true);
    return Fail("/property", "expected \"scale\", \"position\", \"rotation\" or \"alpha\"");
  }

  bool ReadKeys(const Json& j, TimelineTrack& out) {
    if (!j.is_array() || j.empty()) return Fail("/keys", "expected a list of at least one key");
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string at = "/keys/" + std::to_string(i);
      TimelineKey key;
      if (!ReadKey(j[i], at, out.property, key)) return false;
      // Equal times are allowed and make a jump: with the values 0 and 5 both at 1 second, ValueAt
      // gives 5 at that second.
      if (!out.keys.empty() && key.time < out.keys.back().time)
        return Fail(at + "/time", "keys go in order of time; this one comes before the one above");
      out.keys.push_back(key);
    }
    return true;
  }

  bool ReadKey(const Json& j, const std::string& at, TimelineProperty property, TimelineKey& out) {
    if (!j.is_object()) return Fail(at, "expected a key {\"time\", \"value\"}");
    if (!j.contains("time") || !j["time"].is_number())
      return Fail(at + "/time", "expected a time in seconds");
    out.time = j["time"].get<float>();
    if (out.time < 0) return Fail(at + "/time", "a time cannot be negative");
    if (!j.contains("value")) return Fail(at + "/value", "every key needs a value");
    if (!ReadValue(j["value"], at + "/value", property, out.value)) return false;
    if (j.contains("ease")) {
      const Json& e = j["ease"];
      std::optional<Ease> ease = e.is_string() ? EaseFromName(e.get<std::string>()) : std::nullopt;
      if (!ease)
        return Fail(at + "/ease", e.is_string()
                                      ? "no ease is called \"" + e.get<std::string>() + "\""
                                      : std::string("expected an ease name"));
      out.ease = *ease;
    }
    for (const auto& [key, value] : j.items())
      if (key != "time" && key != "value" && key != "ease" && ignored_)
        ignored_->push_back(at + "/" + key);
    return true;
  }

  // Brings the value into a Vec2 by property: the scale 1.5 becomes (1.5, 1.5), the rotation 90
  // becomes (90, 0). A single number is refused for a position, and a pair for a rotation or an
  // alpha.
  bool ReadValue(const Json& j, const std::string& at, TimelineProperty property, Vec2& out) {
    const bool pairOk = j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
    switch (property) {
      case TimelineProperty::Scale:
        if (j.is_number()) return (out = {j.get<float>(), j.get<float>()}, true);
        if (pairOk) return (out = {j[0].get<float>(), j[1].get<float>()}, true);
        return Fail(at, "a scale is a number or [x, y]");
      case TimelineProperty::Position:
        if (pairOk) return (out = {j[0].get<float>(), j[1].get<float>()}, true);
        return Fail(at, "a position is [x, y]");
      case TimelineProperty::Rotation:
        if (j.is_number()) return (out = {j.get<float>(), 0}, true);
        return Fail(at, "a rotation is a number of degrees");
      case TimelineProperty::Alpha:
        // The range holds for the authored keys only; an ease that overshoots between them can
        // still leave it, so Timeline::Apply clamps again.
        if (j.is_number() && j.get<float>() >= 0 && j.get<float>() <= 1)
          return (out = {j.get<float>(), 0}, true);
        return Fail(at, "an alpha is a number from 0 to 1");
    }
    return Fail(at, "not a value of this property");
  }

  bool Fail(const std::string& at, const std::string& why) {
    if (at_) *at_ = at;
    if (why_) *why_ = why;
    return false;
  }

  std::string* at_;
  std::string* why_;
  std::vector<std::string>* ignored_;
};

}  // namespace

std::string_view TimelinePropertyName(TimelineProperty property) {
  for (const auto& [value, name] : EnumNames<TimelineProperty>::kTable)
    if (value == property) return name;
  return "?";
}

float TimelineTrack::duration() const {
  return keys.empty() ? 0.0f : keys.back().time;
}

Vec2 TimelineTrack::ValueAt(double time) const {
  if (keys.empty()) return {};
  // Finds the first key later than time. A key whose time is met exactly is therefore the one
  // before it, so its own value is shown.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const TimelineKey& k) { return t < k.time; });
  // Before the first key and from the last key on, the nearest key's value holds; nothing is
  // extrapolated.
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const TimelineKey& from = *(next - 1);
  const double span = static_cast<double>(next->time) - from.time;
  if (span <= 0) return next->value;
  // The ease of the later key shapes the way to it, so the first key's ease has no effect here.
  // From 0 at 1 second to 10 at 3 seconds, a time of 1.5 gives (1.5 - 1) / 2 = 0.25 and, with a
  // linear ease, the value 2.5.
  const float share = EaseValue(next->ease, static_cast<float>((time - from.time) / span));
  return from.value + (next->value - from.value) * share;
}

bool ReadTimelineTrack(const Json& j, TimelineTrack& out, std::string* at, std::string* why,
                       std::vector<std::string>* ignored) {
  // Read into a local first, so out is untouched when the track is refused.
  TimelineTrack track;
  if (!TrackReader(at, why, ignored).Read(j, track)) return false;
  out = std::move(track);
  return true;
}

Json SaveTimelineTrack(const TimelineTrack& track) {
  Json keys = Json::array();
  for (const TimelineKey& k : track.keys) {
    Json key{{"time", k.time}};
    // Writes the shortest form ReadValue takes back: an even scale of (1.5, 1.5) is saved as 1.5,
    // while (1, 2) stays a pair.
    if (OneNumber(track.property))
      key["value"] = k.value.x;
    else if (track.property == TimelineProperty::Scale && k.value.x == k.value.y)
      key["value"] = k.value.x;
    else
      key["value"] = Json::array({k.value.x, k.value.y});
    if (k.ease != Ease::Linear) key["ease"] = std::string(EaseName(k.ease));
    keys.push_back(std::move(key));
  }
  Json j = Json::object();
  if (!track.target.empty()) j["target"] = track.target;
  j["property"] = std::string(TimelinePropertyName(track.property));
  j["keys"] = std::move(keys);
  return j;
}

Json FieldCodec<std::vector<TimelineTrack>>::Save(const std::vector<TimelineTrack>& tracks,
                                                  const SaveContext&) {
  Json out = Json::array();
  for (const TimelineTrack& t : tracks) out.push_back(SaveTimelineTrack(t));
  return out;
}

// Replaces the whole list, or leaves it as it was when j is not an array. One bad track costs only
// itself: the others load and the result is still true.
bool FieldCodec<std::vector<TimelineTrack>>::Load(const Json& j, std::vector<TimelineTrack>& tracks,
                                                  LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of tracks");
  std::vector<TimelineTrack> read;
  // A copy, since ctx.pointer is moved to the fault for each warning and has to be put back at the
  // end.
  const std::string base = ctx.pointer;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string trackAt = base + "/" + std::to_string(i);
    TimelineTrack track;
    std::string at, why;
    std::vector<std::string> ignored;
    const bool ok = ReadTimelineTrack(j[i], track, &at, &why, &ignored);
    // Done for a refused track too, as the keys read before the fault may have left entries.
    for (const std::string& where : ignored) {
      ctx.pointer = trackAt + where;
      ctx.Warn("not a part of a track; ignored");
    }
    if (!ok) {
      // Joins the list's own place, the index and the reader's path, for instance base + "/2" +
      // "/keys/1/time".
      ctx.pointer = trackAt + at;
      ctx.Warn(why + "; the track is dropped");
      continue;
    }
    read.push_back(std::move(track));
  }
  ctx.pointer = base;
  tracks = std::move(read);
  return true;
}

}  // namespace engine
