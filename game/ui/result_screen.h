#pragma once
// The screen of a won level. The win first shows on the solved board: sparkles over it and
// the jingle, for `celebrationSeconds`, while the board takes no input. Leaving the level
// meanwhile (home, back, skip) ends the celebration and the result never comes. Then the
// screen covers the board: the level's name, one to three stars for how it was won (3
// without a hint, 2 with one or two, 1 with more), next level or replay. On the eighth
// level of a chapter the review prompt comes first, on every fifth win the reward panel;
// the two buttons wait hidden until that popup closes.
//
// The win animation is the template's timeline `winTimeline` (the parts popping in one
// after the other); a template without one shows the win without it and says so once.

#include "engine/animation/timeline.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/minigames/contract/minigame.h"
#include "game/ui/review_prompt.h"
#include "game/ui/ui_behavior.h"
#include "game/ui/win_sparkles.h"

namespace piecewise {

class pfb_Result : public UIBehavior {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("btnNextLevel", &Self::btnNextLevel)
        .Add("btnReplay", &Self::btnReplay)
        .Add("perfectText", &Self::perfectText)
        .Add("winTimeline", &Self::winTimeline)
        .Add("reviewPrompt", &Self::reviewPrompt)
        .Add("levelText", &Self::levelText)
        .Add("star1", &Self::star1)
        .Add("star2", &Self::star2)
        .Add("star3", &Self::star3)
        .Add("celebrationSeconds", &Self::celebrationSeconds);
  }
  static constexpr int kReviewLevelIndex = 7;
  static constexpr int kWinsPerReward = 5;
  static constexpr float kMinCelebrationSeconds = 0.8f;

  // The stars a win earns with this many hints used on the level.
  static int StarsForHints(int hints);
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
  // "Level 14": the number the gameplay screen shows.
  engine::Ref<engine::Text> levelText;
  // The earned stars, shown over their empty places.
  engine::Ref<engine::GameObject> star1, star2, star3;
  // How long the solved board stays in view before the screen comes (at least 0.8 s).
  float celebrationSeconds = 1.2f;

  bool celebrating() const { return celebration_.running(); }
  int stars() const { return stars_; }
  const WinSparkles& sparkles() const { return sparkles_; }

 private:
  engine::Routine Celebrate(engine::Ref<Minigame> level);
  void EndCelebration();
  void ShowResult();
  void ShowStars();
  void PlayWinAnimation();
  void ShowButtons(bool on);
  void SetButtonsInteractable(bool on);
  void LeaveForLevel();
  void BackToTheMusic();

  engine::RoutineHandle celebration_;
  WinSparkles sparkles_;
  int levelNumber_ = 1;
  int stars_ = 3;
};

}  // namespace piecewise
