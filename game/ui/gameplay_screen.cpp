/*
 * Wires the buttons over a level to hints, skips and level loading, and keeps the texts and the
 * star in step with the stored progress. The counts live in the player data and the level in the
 * level manager; the screen itself holds only the timing that limits Skip. Hint, skip and back
 * presses are refused while the dialog is open, then change a count or ask the level manager for a
 * load, and the labels are refreshed afterwards. The start event refreshes the screen as well and
 * shortens the wait that a skip has set.
 */
#include "game/ui/gameplay_screen.h"

#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_titles.h"
#include "game/minigames/contract/minigame.h"
#include "game/persistence/player_data.h"
#include "game/ui/home_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/screen_ads.h"
#include "game/ui/settings_screen.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(pfb_Gameplay)

void pfb_Gameplay::Start() {
  if (btnSettings)
    btnSettings->onClick.AddListener([] {
      if (UIManager* ui = Screens(); ui && ui->pfb_Settings)
        ui->pfb_Settings->ActiveNormalPopup(true);
    });
  if (btnHome) btnHome->onClick.AddListener([this] { OnHome(); });
  if (btnHint) btnHint->onClick.AddListener([this] { OnHint(); });
  if (btnSkip) btnSkip->onClick.AddListener([this] { OnSkip(); });
  if (backBtn) backBtn->onClick.AddListener([this] { OnBack(); });
  if (closeHintBtn)
    closeHintBtn->onClick.AddListener([this] {
      if (hintPanel) hintPanel->gameObject().SetActive(false);
    });
  UpdateUI();
  EventHandler::RegisterEvent(EventID::m_start_game,
                              EventCallback(this, &pfb_Gameplay::OnLevelStarted));
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(this, &pfb_Gameplay::OnWinGame));
  if (hintPanel) hintPanel->UpdateHintText();
  StartGame();
}

void pfb_Gameplay::OnDestroy() {
  // Mirrors the registrations in Start: the callbacks name this object, so an event added there
  // needs its removal here.
  EventHandler::UnregisterEvent(EventID::m_start_game,
                                EventCallback(this, &pfb_Gameplay::OnLevelStarted));
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(this, &pfb_Gameplay::OnWinGame));
}

void pfb_Gameplay::UpdateUI() {
  UIBehavior::UpdateUI();
  UpdateState();
  UpdateSkipNumText();
  UpdateHintNumText();
  if (hintPanel) hintPanel->UpdateHintText();
}

void pfb_Gameplay::OnLevelStarted() {
  // The start of the level that a skip brought swaps the long load wait for the short one. A skip
  // at 10.0 s blocks until 12.0; if the level starts at 10.3, Skip works again from 10.65. Other
  // starts leave the time as it is.
  if (skipUnderWay_) {
    skipUnderWay_ = false;
    skipAgainAt_ = engine::Time::realtimeSinceStartup() + kSkipAgainSeconds;
  }
  UpdateUI();
}

bool pfb_Gameplay::SkipTakesPress() const {
  // The time starts at -1, so the first press is not held back.
  return engine::Time::realtimeSinceStartup() >= skipAgainAt_;
}

void pfb_Gameplay::UpdateState() {
  LevelManager* levels = Levels();
  // Without a level manager the title is the one for chapter 1 with counter 0.
  if (lvTxt)
    lvTxt->text = levels ? ChapterLevelTitle(levels->chapter, levels->LevelChapter())
                         : ChapterLevelTitle(1, 0);
  engine::Scene* scene = engine::World::Current().activeScene();
  const std::string name = scene ? scene->name() : std::string();
  engine::Log::Info("Active scene: " + name);
  // The win flag is stored under the scene's name, so the star follows the active scene and not
  // the chapter and counter used for the title.
  const bool won =
      engine::Runtime::Current().store().GetInt(Minigame::kLevelPlayedPrefix + name, 0) == 1;
  if (starObject) starObject->SetActive(won);
}

void pfb_Gameplay::UpdateSkipNumText() {
  PlayerData* progress = Progress();
  if (skipNumText) skipNumText->text = std::to_string(progress ? progress->SkipNum() : 0);
}

void pfb_Gameplay::UpdateHintNumText() {
  PlayerData* progress = Progress();
  if (hintNumText) hintNumText->text = std::to_string(progress ? progress->HintNum() : 0);
}

void pfb_Gameplay::StartGame() {
  if (UIManager* ui = Screens(); ui && ui->pfb_Result) ui->pfb_Result->ActiveNormalPopup(false);
}

void pfb_Gameplay::OnHint() {
  PlayerData* progress = Progress();
  if (!progress || DialogOpen()) return;
  // A solved (or left) level takes no more hints: none is spent on it.
  const Minigame* level = engine::World::Current().FindObjectOfType<Minigame>();
  if (level && (level->won() || level->left())) return;
  // With no hints left the button switches the panel instead: one press opens it, the next closes
  // it. No hint event goes out.
  if (progress->HintNum() <= 0) {
    if (hintPanel) hintPanel->gameObject().SetActive(!hintPanel->gameObject().activeSelf());
    return;
  }
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // The count is read again after the event, so a change made by a listener is built upon and not
  // overwritten.
  progress->SetHintNum(progress->HintNum() - 1);
  UpdateHintNumText();
  if (hintPanel) hintPanel->UpdateHintText();
}

void pfb_Gameplay::OnSkip() {
  engine::Log::Info("Skip press");
  PlayerData* progress = Progress();
  LevelManager* levels = Levels();
  if (!progress || !levels || DialogOpen()) return;
  if (!SkipTakesPress()) {
    engine::Log::Info("Skip: the level it brought has only just started; this press is not a skip");
    return;
  }
  // Skip on a level already solved (while it celebrates) just moves on: it costs no skip.
  const Minigame* level = engine::World::Current().FindObjectOfType<Minigame>();
  const bool solved = level && level->won();
  // Only the unsolved farthest level costs a skip. With the highest counter at 7, skipping 7 costs
  // one, while skipping 5, or 7 once it is won, is free.
  const bool costsSkip = levels->LevelChapter() >= levels->HighestLevelChapter() && !solved;
  // This branch only offers more skips and returns; the level stays, and the player has to press
  // Skip again to use what was added.
  if (progress->SkipNum() <= 0 && costsSkip) {
    if (!DialogManager) return;
    // The dialog and the ad answer later, when the screen may be gone, so the callbacks hold a Ref
    // and test it before use.
    engine::Ref<pfb_Gameplay> self = this;
    DialogManager->ShowDialog(
        kSkipOffer,
        [self](DialogResult result) {
          if (result != DialogResult::OK) return;
          ScreenAds::ShowRewardAd([self](bool) {
            // Progress is fetched afresh here, not carried over from the press.
            PlayerData* granted = Progress();
            if (!self || !granted) return;
            engine::Log::Info("Collect 5 skiptime");
            granted->SetSkipNum(granted->SkipNum() + kSkipsPerAd);
            self->UpdateUI();
          });
        },
        true, &DialogManager->skipSprite);
    return;
  }
  if (costsSkip) {
    progress->SetSkipNum(progress->SkipNum() - 1);
    UpdateUI();
  }
  if (UIManager* ui = Screens(); ui && ui->pfb_Result) ui->pfb_Result->ActiveNormalPopup(false);
  // Both fields are set before the load is requested. If the level started inside that call,
  // OnLevelStarted would still find the flag and shorten the wait; set afterwards, they would hold
  // Skip for the full patience time.
  skipUnderWay_ = true;
  skipAgainAt_ = engine::Time::realtimeSinceStartup() + kSkipLoadPatienceSeconds;
  engine::Ref<pfb_Gameplay> self = this;
  // The screen is shown and refreshed only once the level manager calls back, so the labels
  // describe the new level.
  levels->LoadNextSceneChapter([self] {
    if (!self) return;
    self->ActiveNormalPopup(true);
    self->UpdateUI();
  });
}

void pfb_Gameplay::OnBack() {
  engine::Log::Info("Back press");
  LevelManager* levels = Levels();
  if (!levels || DialogOpen()) return;
  // The level manager asks for the interstitial, and only when there is a level to go back to.
  engine::Ref<pfb_Gameplay> self = this;
  levels->LoadBackSceneChapter([self] {
    if (self) self->UpdateUI();
  });
}

void pfb_Gameplay::OnHome() {
  // The level stays loaded under the home screen, but it is no longer played: a glide
  // still under way must not win it over the home screen.
  if (Minigame* level = engine::World::Current().FindObjectOfType<Minigame>()) level->LeaveLevel();
  ActiveNormalPopup(false);
  if (UIManager* ui = Screens(); ui && ui->pfb_Home) ui->pfb_Home->ActiveNormalPopup(true);
}

}  // namespace piecewise
