/*
 * Turns a named trigger into changes on an object and its shadow. SetTrigger gets the controller
 * through Resolve, looks the trigger up and hands the animation to Play, which first kills the
 * animator's running tweens, then shifts sorting orders at once and starts new tweens for scale
 * and shadow. The tweens carry the animator as their target, and that is how KillAll finds them
 * again. Lookups that fail end in WarnOnce.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animator_controllers.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

void Animator::Awake() {
  if (!controller.empty()) Resolve();
}

const AnimatorController* Animator::Resolve() {
  // The field may be set after the object woke (objects made in code), so the name is
  // checked again at each trigger.
  if (resolved_ && resolvedName_ == controller) return controller_.get();
  // Set before the lookup, so a failed one is remembered too: later triggers get the null
  // controller_ back without another search until the name changes.
  resolved_ = true;
  resolvedName_ = controller;
  controller_ = nullptr;
  if (controller.empty()) {
    WarnOnce("controller", "no controller is set; nothing plays");
    return nullptr;
  }
  std::string error;
  controller_ = AnimatorControllers::Find(controller, &error);
  if (!controller_) WarnOnce("controller:" + controller, error + "; nothing plays");
  return controller_.get();
}

void Animator::SetTrigger(const std::string& name) {
  const AnimatorController* animations = Resolve();
  if (!animations) return;
  const TriggerAnimation* animation = animations->Find(name);
  if (!animation) {
    WarnOnce("trigger:" + name,
             "the trigger \"" + name + "\" is not in " + animations->label + "; nothing plays");
    return;
  }
  // Reached only once the trigger is found, so an unknown name neither replaces current_ nor stops
  // what is playing.
  current_ = name;
  Play(*animation);
}

bool Animator::isPlaying() const {
  return std::any_of(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.IsActive(); });
}

void Animator::Play(const TriggerAnimation& animation) {
  // Has to come before the new tweens are made: they take the same target and would be killed with
  // the old ones.
  Tween::KillAll(*this);
  tweens_.clear();
  if (animation.raise) Raise(*animation.raise);
  if (animation.scale) AnimateScale(animation);
  if (animation.shadow.any()) AnimateShadow(animation);
}

void Animator::Raise(int to) {
  // Only the difference to the raise already applied is added, so raises replace each other: from
  // 0, a raise of 20 adds 20, a following 5 adds -15, and 0 then adds -5.
  const int by = to - raised_;
  raised_ = to;
  if (auto* own = gameObject().GetComponent<SpriteRenderer>()) own->sortingOrder += by;
  if (SpriteRenderer* shadow = Shadow()) shadow->sortingOrder += by;
}

void Animator::AnimateScale(const TriggerAnimation& animation) {
  // The rest scale is taken once, so factors do not build up: with a rest of 2, a factor of 1.06
  // aims at 2.12 however often it is triggered, and 1.0 leads back to 2.
  if (!restKnown_) {
    restKnown_ = true;
    restScale_ = gameObject().localScale();
  }
  Tween t = Tween::Scale(gameObject(), restScale_ * *animation.scale, animation.duration)
                .SetEase(animation.ease)
                .SetTarget(*this);
  tweens_.push_back(t);
}

void Animator::AnimateShadow(const TriggerAnimation& animation) {
  SpriteRenderer* shadow = Shadow();
  if (!shadow) {
    WarnOnce("shadow", std::string("no child \"") + kShadowChild +
                           "\" with a sprite renderer; the shadow is not animated");
    return;
  }
  // The shadow may be gone while a tween still runs, so the lambdas hold a Ref and test it at each
  // call.
  Ref<SpriteRenderer> s(shadow);
  if (animation.shadow.alpha) {
    tweens_.push_back(
        Tween::Value<float>([s] { return s ? s->color.a : 0.0f; },
                            // Overshooting eases must not push the alpha out of range.
                            [s](const float& a) {
                              if (s) s->color.a = std::clamp(a, 0.0f, 1.0f);
                            },
                            *animation.shadow.alpha, animation.duration)
            .SetEase(animation.ease)
            .SetTarget(*this));
  }
  if (animation.shadow.offset) {
    tweens_.push_back(
        Tween::Value<Vec2>([s] { return s ? s->gameObject().localPosition().xy() : Vec2{}; },
                           [s](const Vec2& at) {
                             if (!s) return;
                             GameObject& o = s->gameObject();
                             o.SetLocalPosition({at, o.localPosition().z});
                           },
                           *animation.shadow.offset, animation.duration)
            .SetEase(animation.ease)
            .SetTarget(*this));
  }
}

SpriteRenderer* Animator::Shadow() const {
  // Only direct children count, and one with the right name but no renderer does not end the
  // search.
  for (const auto& child : gameObject().children())
    if (!child->IsDestroyed() && child->name() == kShadowChild)
      if (auto* r = child->GetComponent<SpriteRenderer>()) return r;
  return nullptr;
}

void Animator::WarnOnce(const std::string& key, const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("Animator on " + World::PathOf(gameObject()) + ": " + what);
}

}  // namespace engine
