/*
 * Runs the reward popup in steps: ShowPanel offers the free hints, a claim leads through a dialog
 * to OnFreeHintsDismissed, and that adds the hints, offers the ad and starts the delay before the
 * close button. Hints are added when their message is dismissed, not when the button is pressed;
 * without a dialog the free ones are added at once. OnClose hides the panel and hands control back
 * through the callback given to ShowPanel.
 */
#include "game/ui/perfect_reward_panel.h"

#include "engine/log.h"
#include "engine/tween/tween.h"
#include "game/persistence/player_data.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/screen_ads.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(PerfectRewardPanel)

namespace {
constexpr float kGrowFrom = 0.2f;
constexpr float kFreeGrowSeconds = 1.0f;
constexpr float kAdGrowSeconds = 0.8f;

void AddHints(int n) {
  if (PlayerData* progress = Progress()) progress->SetHintNum(progress->HintNum() + n);
  // Comes after the count is stored, because the gameplay screen reads the stored value.
  if (UIManager* ui = Screens(); ui && ui->pfb_Gameplay) ui->pfb_Gameplay->UpdateUI();
}
}  // namespace

void PerfectRewardPanel::Awake() {
  MonoSingleton<PerfectRewardPanel>::Awake();
  // If the base Awake has destroyed this component, no button may be wired to it.
  if (IsDestroyed()) return;
  if (clampBtn) clampBtn->onClick.AddListener([this] { OnClaim(); });
  if (watchAdBtn) watchAdBtn->onClick.AddListener([this] { OnWatchAd(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnClose(); });
}

void PerfectRewardPanel::ShowPanel(std::function<void()> callback) {
  engine::Log::Info("Show");
  closeCallback = std::move(callback);
  // An earlier run leaves this button disabled and the ad section and close button showing, so
  // each of them is put back here.
  if (clampBtn) clampBtn->interactable = true;
  if (panel) panel->SetActive(true);
  if (closeBtn) closeBtn->gameObject().SetActive(false);
  if (free) GrowIn(*free, kFreeGrowSeconds);
  if (watchAd) watchAd->SetActive(false);
}

void PerfectRewardPanel::GrowIn(engine::GameObject& section, float seconds) {
  section.SetActive(true);
  // A tween left from an earlier showing would go on changing the scale, so it is ended before the
  // section is set to a fifth of its size and grown to 1.
  engine::Tween::KillAll(section);
  section.SetLocalScale({kGrowFrom, kGrowFrom, 1});
  engine::Tween::Scale(section, 1.0f, seconds).SetEase(engine::Ease::OutBounce);
}

void PerfectRewardPanel::OnClaim() {
  // The first claim hides the free section, so a second press stops here even while the button is
  // still interactable, and the hints are given once.
  if (!clampBtn || !clampBtn->interactable || !free || !free->activeSelf()) return;
  free->SetActive(false);
  if (!dialogManager) {
    OnFreeHintsDismissed();
    return;
  }
  engine::Ref<PerfectRewardPanel> self = this;
  dialogManager->ShowHintMessage(kFreeHintsMessage, "2", [self] {
    if (self) self->OnFreeHintsDismissed();
  });
}

void PerfectRewardPanel::OnFreeHintsDismissed() {
  AddHints(kFreeHints);
  if (clampBtn) clampBtn->interactable = false;
  engine::Log::Info("Receive 2 hints");
  ShowCloseBtn();
  if (watchAd) GrowIn(*watchAd, kAdGrowSeconds);
}

void PerfectRewardPanel::OnWatchAd() {
  if (!isOpen()) return;
  if (!ScreenAds::IsRewardReady()) {
    // The panel's own dialog: the gameplay screen's would lie underneath this popup.
    if (dialogManager) dialogManager->ShowMessage(kNoAdMessage);
    return;
  }
  engine::Ref<PerfectRewardPanel> self = this;
  ScreenAds::ShowRewardAd([self](bool) {
    if (!self || !self->dialogManager) return;
    // This callback needs nothing from the panel, so it holds no reference to it and works even if
    // the panel has gone.
    self->dialogManager->ShowHintMessage(kAdHintsMessage, "6", [] {
      AddHints(kAdHints);
      engine::Log::Info("Receive 6 hints");
    });
  });
}

void PerfectRewardPanel::ShowCloseBtn() {
  StartRoutine(IE_Show());
}

engine::Routine PerfectRewardPanel::IE_Show() {
  co_await engine::WaitSeconds{kCloseDelaySeconds};
  // The button is tested after the wait, as it may have gone in the meantime.
  if (closeBtn) closeBtn->gameObject().SetActive(true);
}

void PerfectRewardPanel::OnClose() {
  if (!isOpen()) return;
  engine::Log::Info("Dismiss");
  // Hidden before the callback runs; the other way round, a callback that showed the panel again
  // would have it hidden straight away.
  panel->SetActive(false);
  if (closeCallback) closeCallback();
}

}  // namespace piecewise
