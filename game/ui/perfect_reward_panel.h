/*
 * Declares the singleton popup that pfb_Result opens through ShowPanel, passing a callback that
 * brings the result's own buttons back. The hint amounts, the delay and the messages are
 * compile-time constants, while the buttons and objects are references registered by name.
 */
#pragma once
// The reward popup of every fifth win: 2 free hints first, then 6 more for each rewarded ad,
// and after a short wait a close button.

#include <functional>

#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "game/core/mono_singleton.h"
#include "game/ui/dialog_manager.h"

namespace piecewise {

class PerfectRewardPanel : public MonoSingleton<PerfectRewardPanel> {
 public:
  // Each string is the key its field is registered under. It is separate from the C++ member name,
  // so renaming one does not rename the other.
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("clampBtn", &Self::clampBtn)
        .Add("watchAdBtn", &Self::watchAdBtn)
        .Add("closeBtn", &Self::closeBtn)
        .Add("free", &Self::free)
        .Add("watchAd", &Self::watchAd)
        .Add("panel", &Self::panel)
        .Add("dialogManager", &Self::dialogManager);
  }
  static constexpr int kFreeHints = 2;
  static constexpr int kAdHints = 6;
  static constexpr float kCloseDelaySeconds = 3;
  static constexpr const char* kFreeHintsMessage = "You got 2 free hints!";
  static constexpr const char* kAdHintsMessage = "You got 6 more hints!";
  static constexpr const char* kNoAdMessage = "No video is ready right now. Please try again soon.";

  void Awake() override;
  void ShowPanel(std::function<void()> callback);
  void ShowCloseBtn();
  engine::Routine IE_Show();
  // The state is read from the panel object instead of a flag of its own, so it cannot drift from
  // what is active; a missing panel counts as closed.
  bool isOpen() const { return panel && panel->activeSelf(); }

  engine::Ref<engine::Button> clampBtn, watchAdBtn, closeBtn;
  engine::Ref<engine::GameObject> free, watchAd, panel;
  engine::Ref<DialogManager> dialogManager;
  std::function<void()> closeCallback;

 private:
  void OnClaim();
  void OnFreeHintsDismissed();
  void OnWatchAd();
  void OnClose();
  static void GrowIn(engine::GameObject& section, float seconds);
};

}  // namespace piecewise
