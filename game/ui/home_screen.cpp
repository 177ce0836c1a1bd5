/*
 * Runs the chapter menu: it shows how far each chapter has come and starts the chosen one. A press
 * stores the chapter in the level manager, asks it to reload, and swaps the screens only in the
 * callback, so the menu stays up until the load reports back. Start uses the same path for chapter
 * 1 after it has dealt with the first-open advice and the save notices. Those messages appear in
 * the gameplay screen's dialog, since this screen has none of its own.
 */
#include "game/ui/home_screen.h"

#include "engine/scene/world.h"
#include "game/levels/level_manager.h"
#include "game/levels/level_titles.h"
#include "game/persistence/player_data.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"
#include "game/ui/save_notice.h"
#include "game/ui/screen_access.h"
#include "game/ui/settings_screen.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(pfb_Home)

namespace {
constexpr const char* kSoundAdvice = "Please turn on the sound for the best experience!";
}  // namespace

void pfb_Home::Start() {
  if (btnPlayChapter01) btnPlayChapter01->onClick.AddListener([this] { OnPlayChapter01(); });
  if (btnPlayChapter02) btnPlayChapter02->onClick.AddListener([this] { OnPlayChapter02(); });
  if (btnPlayChapter03) btnPlayChapter03->onClick.AddListener([this] { OnPlayChapter03(); });
  if (cheat) cheat->onClick.AddListener([this] { Cheat(); });
  if (btnSettings)
    btnSettings->onClick.AddListener([] {
      if (UIManager* ui = Screens(); ui && ui->pfb_Settings)
        ui->pfb_Settings->ActiveNormalPopup(true);
    });
  CheckFirstOpenGameAndSound();
  UpdateUI();
  // Comes last, so the buttons, messages and labels are set up before the load that will hide this
  // screen.
  OnPlayChapter01();
}

void pfb_Home::UpdateUI() {
  const PlayerData* progress = Progress();
  // Missing progress counts as 0 for each chapter, and a label that is not assigned is skipped
  // below.
  const std::pair<engine::Text*, int> labels[] = {
      {txtLevelChapter01.get(), progress ? progress->LevelChapter01() : 0},
      {txtLevelChapter02.get(), progress ? progress->LevelChapter02() : 0},
      {txtLevelChapter03.get(), progress ? progress->LevelChapter03() : 0}};
  for (const auto& [label, counter] : labels)
    if (label) label->text = LevelTitle(counter);
}

void pfb_Home::ActivePopup(bool active) {
  // Refreshes before showing, because the counters may have moved while a level was played.
  if (active) UpdateUI();
  UIBehavior::ActivePopup(active);
}

void pfb_Home::ActiveNormalPopup(bool active) {
  if (active) UpdateUI();
  UIBehavior::ActiveNormalPopup(active);
}

void pfb_Home::PlayChapter(int chapter) {
  // The chapter has to be set before PlayGame, which passes no chapter to the reload and relies on
  // the one stored here.
  if (LevelManager* levels = Levels()) levels->SetPlayChapter(chapter);
  PlayGame();
}

void pfb_Home::PlayGame() {
  LevelManager* levels = Levels();
  if (!levels) return;
  engine::Ref<pfb_Home> self = this;
  levels->ReloadLevelChatoper([self] {
    // The screens are looked up again when the load is done; if this screen or the manager is gone
    // by then, nothing is switched.
    UIManager* ui = Screens();
    if (!self || !ui) return;
    self->ActiveNormalPopup(false);
    if (ui->pfb_Gameplay) ui->pfb_Gameplay->ActiveNormalPopup(true);
    if (ui->pfb_Home) ui->pfb_Home->ActiveNormalPopup(false);
    if (ui->pfb_Result) ui->pfb_Result->ActiveNormalPopup(false);
  });
}

void pfb_Home::CheckFirstOpenGameAndSound() {
  UIManager* ui = Screens();
  DialogManager* dialog = ui && ui->pfb_Gameplay && ui->pfb_Gameplay->DialogManager
                              ? ui->pfb_Gameplay->DialogManager.get()
                              : nullptr;
  PlayerData* progress = Progress();
  const bool firstOpen = progress && progress->IsFirstOpenGame();
  // Cleared as soon as it is read; the local copy decides about the advice from here on.
  if (firstOpen) progress->SetIsFirstOpenGame(false);
  if (!dialog) return;
  if (firstOpen)
    dialog->ShowMessage(
        kSoundAdvice, [] {}, true);
  // What became of the save file is told first; the sound advice follows it.
  ShowSaveNotice(*dialog, firstOpen ? kSoundAdvice : "");
  WatchSaveProblems(*dialog);
}

void pfb_Home::Cheat() {
  ++count;
  // The count is not reset: the first four presses do nothing, the fifth sets both amounts, and
  // each later press sets them again.
  if (count < kCheatPresses) return;
  if (PlayerData* progress = Progress()) {
    progress->SetHintNum(kCheatAmount);
    progress->SetSkipNum(kCheatAmount);
  }
}

}  // namespace piecewise
