#pragma once
// The animations an Animator plays on its triggers, as read from an animations file
// (content/animations/<name>.json):
//
//   {"triggers": {
//     "Drag":   {"duration": 0.12, "ease": "OutQuad", "scale": 1.06, "raise": 20,
//                "shadow": {"alpha": 0.35, "offset": [0.08, -0.12]}},
//     "UnDrag": {"duration": 0.15, "ease": "OutBack", "scale": 1.0, "raise": 0,
//                "shadow": {"alpha": 0}}}}
//
// Every part of a trigger is optional; whatever a trigger leaves out stays as it is.
//   duration  seconds (0 or more; 0 when left out)
//   ease      an ease name (engine/tween/ease.h); the default ease when left out
//   scale     a factor of the object's own scale, the one it had when first animated
//   raise     sorting orders added to the object's sprite and its shadow, at once; a later
//             trigger's raise replaces it (raise 0 puts them back)
//   shadow    the child sprite named "Shadow": its alpha (0..1) and its local x and y
//
// A trigger with a bad value is dropped with a message naming the file and the place, so
// that nothing half-right plays; the file's other triggers still play.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/tween/ease.h"

namespace engine {

struct ShadowPose {
  std::optional<float> alpha;
  std::optional<Vec2> offset;
  bool any() const { return alpha.has_value() || offset.has_value(); }
};

struct TriggerAnimation {
  float duration = 0;
  Ease ease = kDefaultEase;
  std::optional<float> scale;
  std::optional<int> raise;
  ShadowPose shadow;
};

struct AnimatorController {
  std::string label;  // the file, for messages: "content/animations/paper_piece.json"
  std::map<std::string, TriggerAnimation, std::less<>> triggers;

  // The trigger's animation, or none.
  const TriggerAnimation* Find(std::string_view trigger) const;
};

struct AnimatorControllerParse {
  std::shared_ptr<const AnimatorController> controller;  // none when the file is refused
  std::string error;                                     // why the file was refused
  std::vector<std::string> problems;                     // triggers dropped and keys not understood
};

// Reads the text of an animations file; `label` names the file in every message.
AnimatorControllerParse ParseAnimatorController(const std::string& text, const std::string& label);

}  // namespace engine
