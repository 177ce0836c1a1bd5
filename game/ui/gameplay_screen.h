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

  engine::Ref<engine::Button> btnHome, btnHint, btnSkip, closeHintBtn, backBtn, btnSettings;
  engine::Ref<HintPanel> hintPanel;
  engine::Ref<engine::Text> lvTxt;
  engine::Ref<engine::Text> skipNumText;
  // The round badge on the hint button.
  engine::Ref<engine::Text> hintNumText;
  engine::Ref<engine::GameObject> starObject;
  engine::Ref<piecewise::DialogManager> DialogManager;

  bool DialogOpen() const { return DialogManager && DialogManager->isOpen(); }
};

}  // namespace piecewise
