/*
 * Turns the text of an animations file into an AnimatorController. ParseAnimatorController checks
 * the outer shape, then gives each entry of "triggers" to a TriggerReader of its own, which fills
 * a TriggerAnimation key by key. Faults come in two kinds: a text that is not JSON or has no
 * triggers object sets error and leaves the controller null, while a bad value inside a trigger
 * becomes a line in problems and costs only that trigger.
 */
#include "engine/animation/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/json_reading.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Reads one trigger; the first bad value refuses it with a message naming where it was.
class TriggerReader {
 public:
  // Keeps references to label and problems, so both must outlive the reader. base_ starts the
  // place given in each message, as in "/triggers/Drag/shadow/alpha".
  TriggerReader(const std::string& label, const std::string& trigger,
                std::vector<std::string>& problems)
      : label_(label), base_("/triggers/" + trigger), problems_(problems) {}

  // On false, out may be partly filled, since values are stored as they are read; the caller has
  // to discard it.
  bool Read(const Json& j, TriggerAnimation& out) {
    if (!j.is_object()) return Refuse("", "expected an object");
    for (const auto& [key, value] : j.items()) {
      if (!ReadKey(key, value, out)) return false;
    }
    return true;
  }

 private:
  // False means the trigger is refused. An unknown key is only noted and returns true, so a
  // misspelt part costs that part and not the trigger.
  bool ReadKey(const std::string& key, const Json& value, TriggerAnimation& out) {
    if (key == "duration") return ReadDuration(value, out.duration);
    if (key == "ease") return ReadEase(value, out.ease);
    if (key == "scale") return ReadNumber("/scale", value, out.scale);
    if (key == "raise") return ReadRaise(value, out.raise);
    if (key == "shadow") return ReadShadow(value, out.shadow);
    Note("/" + key, "not a part of a trigger; ignored");
    return true;
  }

  bool ReadDuration(const Json& j, float& out) {
    if (!j.is_number()) return Refuse("/duration", "expected a number of seconds");
    out = j.get<float>();
    if (out < 0) return Refuse("/duration", "a duration cannot be negative");
    return true;
  }

  bool ReadEase(const Json& j, Ease& out) {
    if (!j.is_string()) return Refuse("/ease", "expected an ease name");
    auto ease = EaseFromName(j.get<std::string>());
    if (!ease) return Refuse("/ease", "no ease is called \"" + j.get<std::string>() + "\"");
    out = *ease;
    return true;
  }

  bool ReadNumber(const std::string& at, const Json& j, std::optional<float>& out) {
    if (!j.is_number()) return Refuse(at, "expected a number");
    out = j.get<float>();
    return true;
  }

  // A JSON 20 passes while 20.0 does not, because the parser stores the latter as a float.
  bool ReadRaise(const Json& j, std::optional<int>& out) {
    if (!j.is_number_integer())
      return Refuse("/raise", "expected a whole number of sorting orders");
    out = j.get<int>();
    return true;
  }

  bool ReadShadow(const Json& j, ShadowPose& out) {
    if (!j.is_object()) return Refuse("/shadow", "expected an object");
    for (const auto& [key, value] : j.items()) {
      if (key == "alpha") {
        if (!ReadNumber("/shadow/alpha", value, out.alpha)) return false;
        if (*out.alpha < 0 || *out.alpha > 1)
          return Refuse("/shadow/alpha", "an alpha lies in 0..1");
      } else if (key == "offset") {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() ||
            !value[1].is_number())
          return Refuse("/shadow/offset", "expected [x, y]");
        out.offset = Vec2{value[0].get<float>(), value[1].get<float>()};
      } else {
        Note("/shadow/" + key, "not a part of a shadow; ignored");
      }
    }
    return true;
  }

  // Returns false so that a reader can report and leave in one statement; Read stops there, so a
  // trigger is refused with one message at most.
  bool Refuse(const std::string& at, const std::string& why) {
    problems_.push_back(label_ + ": " + base_ + at + ": " + why + "; the trigger is dropped");
    return false;
  }
  void Note(const std::string& at, const std::string& why) {
    problems_.push_back(label_ + ": " + base_ + at + ": " + why);
  }

  const std::string& label_;
  std::string base_;
  std::vector<std::string>& problems_;
};

std::optional<Json> ParseJson(const std::string& text, const std::string& label,
                              std::string& error) {
  JsonFault fault;
  std::optional<Json> doc = ReadJsonText<Json>(text, &fault);
  if (!doc) error = label + ": not valid JSON at " + fault.Describe();
  return doc;
}

}  // namespace

// The map's std::less<> lets a string_view be looked up without building a string. The result
// points into the map and is valid only while the controller lives.
const TriggerAnimation* AnimatorController::Find(std::string_view trigger) const {
  auto it = triggers.find(trigger);
  return it == triggers.end() ? nullptr : &it->second;
}

AnimatorControllerParse ParseAnimatorController(const std::string& text, const std::string& label) {
  AnimatorControllerParse result;
  std::optional<Json> doc = ParseJson(text, label, result.error);
  if (!doc) return result;
  // The order matters: operator[] throws on a document that is not an object, and on this
  // non-const one it would insert a missing key.
  if (!doc->is_object() || !doc->contains("triggers") || !(*doc)["triggers"].is_object()) {
    result.error = label + ": expected {\"triggers\": {...}} at the top";
    return result;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->label = label;
  for (const auto& [name, value] : (*doc)["triggers"].items()) {
    // A fresh animation for each trigger, so parts left out keep their defaults and nothing
    // carries over from the one before.
    TriggerAnimation animation;
    if (TriggerReader(label, name, result.problems).Read(value, animation))
      controller->triggers.emplace(name, animation);
  }
  for (const auto& [key, value] : doc->items())
    if (key != "triggers")
      result.problems.push_back(label + ": /" + key + ": not understood; ignored");
  result.controller = std::move(controller);
  return result;
}

}  // namespace engine
