#pragma once
// The small panel on the gameplay screen that shows the hint count and trades a rewarded
// ad for 2 hints. The gameplay screen opens and closes it by switching its object.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace piecewise {

class HintPanel : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("watchAdsBtn", &Self::watchAdsBtn).Add("hintTxt", &Self::hintTxt);
  }
  static constexpr int kHintsPerAd = 2;

  void Awake() override;
  void UpdateHintText();
  void ShowAds();

  engine::Ref<engine::Button> watchAdsBtn;
  engine::Ref<engine::Text> hintTxt;
};

}  // namespace piecewise
