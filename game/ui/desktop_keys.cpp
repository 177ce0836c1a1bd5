/*
 * Maps key presses to button presses and logs whether something was pressed. Update reads the
 * keys, and GoOn, Hint and Skip each find their button through the UI manager, answering false
 * when there is none.
 */
#include "game/ui/desktop_keys.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/log.h"
#include "game/levels/level_manager.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/home_screen.h"
#include "game/ui/open_popups.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(DesktopKeys)

namespace {

// Chapters other than 2 and 3, including out-of-range values, fall back to the first button.
const engine::Ref<engine::Button>& ChapterButton(pfb_Home& home, int chapter) {
  if (chapter == 2) return home.btnPlayChapter02;
  if (chapter == 3) return home.btnPlayChapter03;
  return home.btnPlayChapter01;
}

void Tell(const char* key, bool pressed) {
  engine::Log::Info(std::string(key) + (pressed ? ": pressed" : ": nothing to press"));
}

}  // namespace

void DesktopKeys::Update() {
  using engine::Input;
  // Enter and Space share one test, so both in the same frame go on once.
  if (Input::GetKeyDown(engine::Key::Enter) || Input::GetKeyDown(' ')) Tell("Enter", GoOn());
  if (Input::GetKeyDown('h')) Tell("H", Hint());
  if (Input::GetKeyDown('s')) Tell("S", Skip());
}

bool DesktopKeys::GoOn() {
  UIManager* ui = Screens();
  if (!ui) return false;
  const std::vector<OpenPopup> open = OpenPopups(*ui);
  // A popup goes first; it may offer nothing yet, and then the screen under it waits too.
  if (const OpenPopup* top = Topmost(open)) return top->goOn && top->goOn();
  // A visible result screen decides the answer even if its button refuses; the home screen is not
  // tried after it.
  if (pfb_Result* result = ui->pfb_Result.get(); result && result->IsVisible())
    return PressWhereTouchable(result->btnNextLevel);
  if (pfb_Home* home = ui->pfb_Home.get(); home && home->IsVisible()) {
    const LevelManager* levels = Levels();
    return PressWhereTouchable(ChapterButton(*home, levels ? levels->chapter : 1));
  }
  return false;
}

bool DesktopKeys::Hint() {
  UIManager* ui = Screens();
  // Open popups are not looked up here; PressWhereTouchable decides whether the button can be
  // pressed.
  return ui && ui->pfb_Gameplay && PressWhereTouchable(ui->pfb_Gameplay->btnHint);
}

bool DesktopKeys::Skip() {
  UIManager* ui = Screens();
  return ui && ui->pfb_Gameplay && PressWhereTouchable(ui->pfb_Gameplay->btnSkip);
}

}  // namespace piecewise
