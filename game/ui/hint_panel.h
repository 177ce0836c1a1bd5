#pragma once
// The small panel on the gameplay screen that shows the hint count and trades a rewarded
// ad for 2 hints. The gameplay screen opens and closes it by switching its object. Its title
// says how things stand: out of hints, or hints ready once an ad has brought some.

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
    f.Add("watchAdsBtn", &Self::watchAdsBtn)
        .Add("hintTxt", &Self::hintTxt)
        .Add("titleTxt", &Self::titleTxt);
  }
  static constexpr int kHintsPerAd = 2;
  static constexpr const char* kOutOfHintsTitle = "Out of hints!";
  static constexpr const char* kHintsReadyTitle = "Hints ready!";

  void Awake() override;
  void UpdateHintText();
  void ShowAds();

  engine::Ref<engine::Button> watchAdsBtn;
  engine::Ref<engine::Text> hintTxt;
  engine::Ref<engine::Text> titleTxt;
};

}  // namespace piecewise
