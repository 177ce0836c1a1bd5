#pragma once
// The chapter menu. A launch passes through it straight into chapter 1 at the stored level;
// the player comes back here through the gameplay screen's home button.

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_behavior.h"

namespace piecewise {

class pfb_Home : public UIBehavior {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("btnPlayChapter01", &Self::btnPlayChapter01)
        .Add("btnPlayChapter02", &Self::btnPlayChapter02)
        .Add("btnPlayChapter03", &Self::btnPlayChapter03)
        .Add("txtLevelChapter01", &Self::txtLevelChapter01)
        .Add("txtLevelChapter02", &Self::txtLevelChapter02)
        .Add("txtLevelChapter03", &Self::txtLevelChapter03)
        .Add("btnSettings", &Self::btnSettings)
        .Add("cheat", &Self::cheat);
  }
  static constexpr int kCheatPresses = 5;
  static constexpr int kCheatAmount = 555555;

  void Start() override;
  void OnPlayChapter01() { PlayChapter(1); }
  void OnPlayChapter02() { PlayChapter(2); }
  void OnPlayChapter03() { PlayChapter(3); }
  void PlayGame();
  void CheckFirstOpenGameAndSound();
  void Cheat();
  // Each chapter button shows the level the chapter has reached ("Level 14").
  void UpdateUI() override;
  void ActivePopup(bool active = true) override;
  void ActiveNormalPopup(bool active = true) override;

  engine::Ref<engine::Button> btnPlayChapter01, btnPlayChapter02, btnPlayChapter03, btnSettings;
  engine::Ref<engine::Button> cheat;
  engine::Ref<engine::Text> txtLevelChapter01, txtLevelChapter02, txtLevelChapter03;
  int count = 0;

 private:
  void PlayChapter(int chapter);
};

}  // namespace piecewise
