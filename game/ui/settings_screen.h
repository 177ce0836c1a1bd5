#pragma once
// The settings popup: effect and music volume (0 to 2) and vibration. Every change takes
// effect and is stored at once.

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/ui/switch_toggle.h"
#include "game/ui/ui_behavior.h"

namespace piecewise {

class pfb_Settings : public UIBehavior {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("tgVibration", &Self::tgVibration)
        .Add("sliderSound", &Self::sliderSound)
        .Add("sliderMusic", &Self::sliderMusic)
        .Add("btnClose", &Self::btnClose);
  }
  static constexpr float kMaxVolume = 2;

  void Start() override;
  void OnSoundChange(float value);
  void OnMusicChange(float value);

  engine::Ref<SwitchToggle> tgVibration;
  engine::Ref<engine::Slider> sliderSound;
  engine::Ref<engine::Slider> sliderMusic;
  engine::Ref<engine::Button> btnClose;
};

}  // namespace piecewise
