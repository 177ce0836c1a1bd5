#pragma once
// A button: a press and a release over it calls every onClick listener. While held it
// shrinks to 0.95 of its scale, and springs back on release. Every click of every button,
// whether a finger or a key made it, first tells the one click feedback the game sets
// (its click sound), so no single button has to remember it.

#include <functional>

#include "engine/math.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
 public:
  static constexpr float kPressedScale = 0.95f;

  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Selectable::Reflect(f);
  }

  UiEvent<> onClick;

  // One click: the feedback, then every onClick listener. Touches, keys and the popups'
  // own shortcuts (the back key, a press on the backdrop) all click through here.
  void Click();

  // What every click does first; an empty function sets none. Answers the one it replaces.
  using Feedback = std::function<void()>;
  static Feedback SetClickFeedback(Feedback feedback);
  // The feedback alone, for the other pressed controls (a toggle's flip).
  static void ClickFeedbackNow();

  bool isPressed() const { return pressed_; }

  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnDisable() override { Release(); }

 private:
  void Release();
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
