/*
 * Turns an Escape press into one step back and logs what it did. Back tries its candidates in
 * order, and the first that applies returns its outcome, so one press does not both close a popup
 * and leave the screen under it.
 */
#include "game/ui/back_key.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/ad_service.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/open_popups.h"
#include "game/ui/result_screen.h"
#include "game/ui/screen_access.h"
#include "game/ui/ui_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(BackKey)

using Outcome = BackKey::Outcome;

void BackKey::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  engine::Log::Info(std::string("Escape: ") + ToString(Back()));
}

BackKey::Outcome BackKey::Back() {
  if (engine::Runtime::HasCurrent())
    if (auto* ads = engine::Runtime::Current().service<engine::AdService>();
        ads && ads->DismissFullScreenAd())
      return Outcome::ClosedAd;
  UIManager* ui = Screens();
  if (!ui) return Outcome::Nothing;
  pfb_Result* result = ui->pfb_Result.get();
  pfb_Gameplay* gameplay = ui->pfb_Gameplay.get();

  const std::vector<OpenPopup> open = OpenPopups(*ui);
  // A popup that refuses to close still uses up the press: the outcome is Kept and the screens
  // below are not asked.
  if (const OpenPopup* top = Topmost(open))
    return top->close() ? Outcome::ClosedPopup : Outcome::Kept;
  if (gameplay && gameplay->IsVisible())
    return Press(gameplay->btnHome) ? Outcome::WentHome : Outcome::Kept;
  // Goes through OnHome directly, with no button press that could be refused, so the outcome is
  // WentHome in every case.
  if (result && result->IsVisible()) {
    result->OnHome();
    return Outcome::WentHome;
  }
  return Outcome::Nothing;
}

const char* ToString(BackKey::Outcome outcome) {
  switch (outcome) {
    case Outcome::ClosedAd:
      return "closed the ad";
    case Outcome::ClosedPopup:
      return "closed the popup";
    case Outcome::WentHome:
      return "went to the home screen";
    case Outcome::Kept:
      return "the popup stays until it is answered";
    case Outcome::Nothing:
      return "nothing to close";
  }
  // Reached by a value outside the enumerators; without it the function would end with no return
  // value.
  return "nothing to close";
}

}  // namespace piecewise
