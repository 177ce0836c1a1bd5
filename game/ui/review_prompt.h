#pragma once
// The in-game "Enjoying Piecewise?" prompt shown in place of a store review. Whichever way
// it closes (rate or later), the closed callback runs exactly once.

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace piecewise {

class ReviewPrompt : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("rateBtn", &Self::rateBtn).Add("laterBtn", &Self::laterBtn);
  }
  void Awake() override;
  void Show(std::function<void()> onClosed);
  bool isOpen() const { return gameObject().activeSelf(); }

  engine::Ref<engine::Button> rateBtn;
  engine::Ref<engine::Button> laterBtn;

 private:
  void Close(const char* how);
  std::function<void()> onClosed_;
};

}  // namespace piecewise
