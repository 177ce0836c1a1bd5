/*
 * Shows the stored hint count with a title to match, and adds hints when the rewarded ad calls
 * back. The count is not kept here: UpdateHintText reads it from the player data, so it must run
 * after each change.
 */
#include "game/ui/hint_panel.h"

#include <string>

#include "game/persistence/player_data.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/screen_ads.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(HintPanel)

void HintPanel::Awake() {
  if (watchAdsBtn) watchAdsBtn->onClick.AddListener([this] { ShowAds(); });
  UpdateHintText();
}

void HintPanel::UpdateHintText() {
  PlayerData* progress = Progress();
  const int hints = progress ? progress->HintNum() : 0;
  if (hintTxt) hintTxt->text = std::to_string(hints);
  if (titleTxt) titleTxt->text = hints > 0 ? kHintsReadyTitle : kOutOfHintsTitle;
}

void HintPanel::ShowAds() {
  engine::Ref<HintPanel> self = this;
  ScreenAds::ShowRewardAd([self](bool) {
    if (!self) return;
    if (PlayerData* progress = Progress()) progress->SetHintNum(progress->HintNum() + kHintsPerAd);
    self->UpdateHintText();
    // Refreshes the badge on the hint button too; that UpdateUI also calls UpdateHintText on its
    // own hint panel.
    if (UIManager* ui = Screens(); ui && ui->pfb_Gameplay) ui->pfb_Gameplay->UpdateUI();
  });
}

}  // namespace piecewise
