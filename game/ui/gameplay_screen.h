#pragma once
// The heads-up screen over a level: level number, the star of a level won before, and the
// hint, skip, back, home and settings buttons. It also holds the game's dialog popup.

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/dialog_manager.h"
#include "game/ui/hint_panel.h"
#include "game/ui/ui_behavior.h"

namespace piecewise {

class pfb_Gameplay : public UIBehavior {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("btnHome", &Self::btnHome)
        .Add("btnHint", &Self::btnHint)
        .Add("btnSkip", &Self::btnSkip)
        .Add("closeHintBtn", &Self::closeHintBtn)
        .Add("backBtn", &Self::backBtn)
        .Add("btnSettings", &Self::btnSettings)
        .Add("hintPanel", &Self::hintPanel)
        .Add("lvTxt", &Self::lvTxt)
        .Add("skipNumText", &Self::skipNumText)
        .Add("hintNumText", &Self::hintNumText)
        .Add("starObject", &Self::starObject)
        .Add("DialogManager", &Self::DialogManager);
  }
  static constexpr int kSkipsPerAd = 5;
  // Asked on the farthest level with no skips left.
  static constexpr const char* kSkipOffer = "Out of skips! Watch an ad to get 5 more?";
  // A level that a skip brought takes no skip this soon after it starts: the level loads
  // and starts within a couple of frames, so a quick double tap on Skip would otherwise
  // skip two levels and spend two skips.
  static constexpr double kSkipAgainSeconds = 0.35;
  // A skip whose level never starts (a scene that failed to load) holds Skip no longer.
  static constexpr double kSkipLoadPatienceSeconds = 2;

  void Start() override;
  void OnDestroy() override;
  void UpdateUI() override;
  void ActiveNormalPopup(bool active = true) override { UIBehavior::ActiveNormalPopup(active); }
  void UpdateState();
  void UpdateSkipNumText();
  void UpdateHintNumText();
  void StartGame();
  void OnHint();
  void OnSkip();
  void OnBack();
  void OnHome();
  void OnWinGame() {}
  // "start_game": the level is playable; the screen refreshes.
  void OnLevelStarted();
  // Whether a press of Skip may skip now (one skip per level start).
  bool SkipTakesPress() const;

  engine::Ref<engine::Button> btnHome, btnHint, btnSkip, closeHintBtn, backBtn, btnSettings;
  engine::Ref<HintPanel> hintPanel;
  engine::Ref<engine::Text> lvTxt;
  engine::Ref<engine::Text> skipNumText;
  // The round badge on the hint button.
  engine::Ref<engine::Text> hintNumText;
  engine::Ref<engine::GameObject> starObject;
  engine::Ref<piecewise::DialogManager> DialogManager;

  bool DialogOpen() const { return DialogManager && DialogManager->isOpen(); }

 private:
  bool skipUnderWay_ = false;  // a skip's level has not started yet
  double skipAgainAt_ = -1;    // real time from which Skip takes a press again
};

}  // namespace piecewise
