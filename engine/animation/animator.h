#pragma once
// Plays the short authored animations of an object on named triggers: a piece lifts when
// it is picked up and settles when it is put down. The animations come from the file
// named by `controller` (content/animations/<controller>.json, see animator_controller.h).
//
// A trigger starts its animation from wherever the object stands, cutting short the one
// still playing. The animator's tweens belong to the animator, not to the object, so code
// that kills the object's own tweens (a move, a turn) leaves a lift or a settle alone.
//
// The shadow is the child object named "Shadow" with a sprite renderer; a trigger that
// animates the shadow on an object without one plays the rest.
//
// An unknown controller or trigger plays nothing and is reported once per animator, with
// the object's path.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/tween/tween.h"

namespace engine {

class SpriteRenderer;

class Animator : public Component {
 public:
  static constexpr const char* kShadowChild = "Shadow";

  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("controller", &Self::controller);
  }

  // The animations file, without folder or extension ("paper_piece").
  std::string controller;

  // Reads the controller as soon as the object is made, so a bad file shows at load time.
  void Awake() override;

  void SetTrigger(const std::string& name);

  // The last trigger that played, empty before the first.
  const std::string& currentTrigger() const { return current_; }
  // Some part of the last trigger's animation is still running.
  bool isPlaying() const;

 private:
  const AnimatorController* Resolve();
  void Play(const TriggerAnimation& animation);
  void Raise(int to);
  void AnimateScale(const TriggerAnimation& animation);
  void AnimateShadow(const TriggerAnimation& animation);
  SpriteRenderer* Shadow() const;
  void WarnOnce(const std::string& key, const std::string& what);

  std::shared_ptr<const AnimatorController> controller_;
  std::string resolvedName_;
  bool resolved_ = false;
  Vec3 restScale_{1, 1, 1};
  bool restKnown_ = false;
  int raised_ = 0;
  std::vector<Tween> tweens_;
  std::string current_;
  std::vector<std::string> warned_;
};

}  // namespace engine
