/*
 * Takes a won level from the win event to the player's way out. OnWinGame fixes the level number
 * and the stars, then starts the Celebrate routine, which counts time frame by frame and ends
 * either in ShowResult or, if the level was left, in a return to the music. The next and replay
 * buttons both go through LeaveForLevel, which hides this screen before the level manager loads
 * anything. Visibility doubles as the guard against acting twice.
 */
#include "game/ui/result_screen.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_data.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/perfect_reward_panel.h"
#include "game/ui/screen_access.h"
#include "game/ui/ui_manager.h"
#include "game/util/utils.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(pfb_Result)

namespace {
void ShowGameplay(bool on) {
  if (UIManager* ui = Screens(); ui && ui->pfb_Gameplay) ui->pfb_Gameplay->ActiveNormalPopup(on);
}
}  // namespace

void pfb_Result::Start() {
  if (btnNextLevel) btnNextLevel->onClick.AddListener([this] { OnNextLevel(); });
  if (btnReplay) btnReplay->onClick.AddListener([this] { OnReplay(); });
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(this, &pfb_Result::OnWinGame));
  SetUpCamera();
  if (!winTimeline)
    engine::Log::Error(std::string("Template ") + kTemplateName + ": no \"winTimeline\" on " +
                       engine::World::PathOf(gameObject()) +
                       "; a win shows the result without its animation");
}

void pfb_Result::OnDestroy() {
  // The routine works on this object's members, so it is stopped before they go away.
  EndCelebration();
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(this, &pfb_Result::OnWinGame));
}

// A negative count is treated like zero and earns 3. The result is never below 1, so ShowStars
// lights at least the first star.
int pfb_Result::StarsForHints(int hints) {
  if (hints <= 0) return 3;
  return hints <= 2 ? 2 : 1;
}

void pfb_Result::OnWinGame() {
  // The level raising the win is the one being played.
  engine::Ref<Minigame> level = engine::World::Current().FindObjectOfType<Minigame>();
  LevelManager* levels = Levels();
  // The index counts from zero, so index 13 becomes level 14. Without a level manager the number
  // falls back to 1.
  levelNumber_ = (levels ? levels->LevelChapter() : 0) + 1;
  stars_ = StarsForHints(level ? level->hintCount() : 0);
  // A second win during a running celebration would otherwise leave two routines, each leading to
  // ShowResult.
  EndCelebration();
  sparkles_.Spread(WinSparkles::BoardArea(), celebrationSeconds);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayAudioClip(SoundName::GAMEWIN, false);
    sound->StopSound(SoundName::GAMEBGM);
  }
  celebration_ = StartRoutine(Celebrate(level));
}

// The level is taken by value because a coroutine keeps its parameters across suspensions, where a
// reference could dangle. With no level at all, the first check after one frame ends the
// celebration without a result.
engine::Routine pfb_Result::Celebrate(engine::Ref<Minigame> level) {
  // A setting of 0.5 still waits 0.8 s, while the default 1.2 is used as it is.
  const float seconds = std::max(celebrationSeconds, kMinCelebrationSeconds);
  float shown = 0;
  while (shown < seconds) {
    co_await engine::WaitFrames{1};
    shown += engine::Time::deltaTime();
    // Gone home, back a level or on to another: the win is no longer on screen.
    if (!level || level->left()) {
      sparkles_.Clear();
      // OnWinGame stopped the background music for the jingle, and with no result screen to leave,
      // nothing else here would bring it back.
      BackToTheMusic();
      co_return;
    }
  }
  sparkles_.Clear();
  ShowResult();
}

void pfb_Result::EndCelebration() {
  celebration_.Stop();
  sparkles_.Clear();
}

void pfb_Result::ShowResult() {
  PlayWinAnimation();
  LevelManager* levels = Levels();
  PlayerData* progress = Progress();
  // The popups call back later, so the callback holds a Ref and checks it instead of relying on a
  // raw this.
  engine::Ref<pfb_Result> self = this;
  auto buttonsBack = [self] {
    if (self) self->ShowButtons(true);
  };
  // The review prompt wins over the reward. If perfectCount is already 5 on this level, it is not
  // reset, and the >= test below still holds at the next win.
  if (levels && levels->LevelChapter() == kReviewLevelIndex && reviewPrompt) {
    ShowButtons(false);
    reviewPrompt->Show(buttonsBack);
  } else if (progress && progress->perfectCount >= kWinsPerReward) {
    UIManager* ui = Screens();
    if (ui && ui->pfb_RewardPanel) {
      // Hidden only when there is a panel to open, since its callback is what shows the buttons
      // again. They are hidden before ShowPanel so that even an immediate callback would have the
      // last word.
      ShowButtons(false);
      ui->pfb_RewardPanel->ShowPanel(buttonsBack);
    }
    // Reset even when no panel was found, so the count towards the next reward starts over either
    // way.
    progress->perfectCount = 0;
  }
  if (levelText) levelText->text = "Level " + std::to_string(levelNumber_);
  ShowStars();
  SetUpCamera();
  ActiveNormalPopup(true);
  ShowGameplay(false);
  // A win is no fault: written as an ordinary line so that checks that watch for errors
  // while levels are played do not take every win for one.
  engine::Log::Info("Load scene");
}

void pfb_Result::ShowStars() {
  const engine::Ref<engine::GameObject> earned[] = {star1, star2, star3};
  // With stars_ at 2, indexes 0 and 1 are switched on and index 2 off, which also clears a star
  // left from an earlier win.
  for (int i = 0; i < 3; ++i)
    if (earned[i]) earned[i]->SetActive(i < stars_);
}

void pfb_Result::OnNextLevel() {
  LevelManager* levels = Levels();
  // LeaveForLevel hides the screen, so a second press before the load finishes stops here and does
  // not load twice.
  if (!levels || !IsVisible()) return;
  LeaveForLevel();
  engine::Ref<pfb_Result> self = this;
  levels->LoadNextSceneChapter([self] {
    if (self) self->ActiveNormalPopup(false);
  });
}

void pfb_Result::OnReplay() {
  LevelManager* levels = Levels();
  if (!levels || !IsVisible()) return;
  engine::Log::Info("Replay");
  LeaveForLevel();
  engine::Ref<pfb_Result> self = this;
  levels->ReloadLevelChatoper([self] {
    if (self) self->ActiveNormalPopup(false);
  });
}

void pfb_Result::OnHome() {
  if (!IsVisible()) return;
  ActiveNormalPopup(false);
  BackToTheMusic();
  if (UIManager* ui = Screens(); ui && ui->pfb_Home) ui->pfb_Home->ActiveNormalPopup(true);
}

void pfb_Result::LeaveForLevel() {
  ActiveNormalPopup(false);
  ShowGameplay(true);
  BackToTheMusic();
}

void pfb_Result::BackToTheMusic() {
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlayAudioClip(SoundName::GAMEBGM, false);
    sound->StopSound(SoundName::GAMEWIN);
  }
}

void pfb_Result::ActiveNormalPopup(bool active) {
  UIBehavior::ActiveNormalPopup(active);
  SetButtonsInteractable(active);
}

void pfb_Result::ActivePopup(bool active) {
  UIBehavior::ActivePopup(active);
  // The base shows the screen through its own ActiveNormalPopup, bypassing the override above.
  // Hiding all screens first has disabled these buttons, so they must be set again here.
  SetButtonsInteractable(active);
}

void pfb_Result::PlayWinAnimation() {
  // From the first frame every time, also when a win comes while the last one still plays.
  Utils::TLReset(winTimeline.get());
  if (winTimeline) winTimeline->Play();
}

void pfb_Result::ShowButtons(bool on) {
  if (btnNextLevel) btnNextLevel->gameObject().SetActive(on);
  if (btnReplay) btnReplay->gameObject().SetActive(on);
}

void pfb_Result::SetButtonsInteractable(bool on) {
  if (btnNextLevel) btnNextLevel->interactable = on;
  if (btnReplay) btnReplay->interactable = on;
}

}  // namespace piecewise
