#pragma once
// An on/off switch: a press and release over it flips isOn and tells every
// onValueChanged listener. Its graphic (a checkmark) shows only while on.

#include "engine/scene/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Selectable::Reflect(f);
    f.template AddProperty<bool>(
         "isOn", [](const Self& s) { return s.isOn(); },
         [](Self& s, const bool& v) { s.SetIsOnWithoutNotify(v); })
        .Add("graphic", &Self::graphic);
  }

  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Tells the listeners when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowState(); }
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnDisable() override { pressed_ = false; }

 private:
  void ShowState();
  bool isOn_ = false;
  bool pressed_ = false;
};

}  // namespace engine
