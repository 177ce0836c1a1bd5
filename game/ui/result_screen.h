#pragma once
// The screen of a won level: the win animation and jingle, then next level or replay. On the
// eighth level of a chapter the review prompt comes first, on every fifth win the reward
// panel; the two buttons wait hidden until that popup closes.
//
// The win animation is the template's timeline `winTimeline` (the parts popping in one
// after the other); a template without one shows the win without it and says so once.

#include "engine/animation/timeline.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "game/ui/review_prompt.h"
#include "game/ui/ui_behavior.h"

namespace piecewise {

class pfb_Result : public UIBehavior {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("btnNextLevel", &Self::btnNextLevel)
        .Add("btnReplay", &Self::btnReplay)
        .Add("perfectText", &Self::perfectText)
        .Add("winTimeline", &Self::winTimeline)
        .Add("reviewPrompt", &Self::reviewPrompt);
  }
  static constexpr int kReviewLevelIndex = 7;
  static constexpr int kWinsPerReward = 5;
  static constexpr const char* kTemplateName = "pfb_Result";

  void Start() override;
  void OnDestroy() override;
  void OnWinGame();
  void OnNextLevel();
  void OnReplay();
  // Leaves the result for the home screen (Escape), the jingle giving way to the music.
  void OnHome();
  void ActiveNormalPopup(bool active = true) override;
  void ActivePopup(bool active = true) override;

  engine::Ref<engine::Button> btnNextLevel;
  engine::Ref<engine::Button> btnReplay;
  engine::Ref<engine::GameObject> perfectText;
  // The win animation: each part pops in, one after the other.
  engine::Ref<engine::Timeline> winTimeline;
  engine::Ref<ReviewPrompt> reviewPrompt;

 private:
  void PlayWinAnimation();
  void ShowButtons(bool on);
  void SetButtonsInteractable(bool on);
  void LeaveForLevel();
  void BackToTheMusic();
};

}  // namespace piecewise
