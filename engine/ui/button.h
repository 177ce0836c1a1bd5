#pragma once
// A button: a press and a release over it calls every onClick listener. While held it
// shrinks to 0.95 of its scale, and springs back on release.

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
