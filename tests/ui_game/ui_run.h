#pragma once
// One launch of the real game, headless, driven by presses on the screens' own buttons
// (pressed where they are drawn, through the pointer like a player's finger).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/runner/headless_runner.h"
#include "engine/input/input.h"
#include "engine/math.h"
#include "game/persistence/player_data.h"
#include "game/ui/screen_ads.h"
#include "game/ui/ui_manager.h"

namespace uitest {

class UiRun {
 public:
  // A profile folder that outlives the launch lets a second launch find the first's store.
  // `screen`: the size of the screen in pixels.
  explicit UiRun(const std::filesystem::path& profile = {}, engine::Vec2 screen = {1080, 1920});
  ~UiRun();

  void Frames(int n);
  void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }
  // Presses and releases on the object at `path` under the screens ("pfb_Gameplay/..."); false
  // when it is not there. A press lands on whatever is drawn on top at that point.
  bool Click(const std::string& path);
  // Where the object at `path` is drawn on the screen, if it is there.
  std::optional<engine::Vec2> PointOf(const std::string& path) const;
  // One frame with the pointer held down at `screen`: a press, or a drag of the press held.
  void HoldAt(engine::Vec2 screen);
  // Held down along the straight line from `from` to `to` (world points, seen by the main
  // camera) in `steps` even frames, then once more at `to`; the next frame releases it.
  void DragAlong(engine::Vec2 from, engine::Vec2 to, int steps);
  // One frame with a key pressed, as the window or a script's "key" step feeds it.
  void Key(engine::Key key);
  void Key(char key);
  // Closes the first-launch advice if it shows, then loads `scene` as the level manager
  // loads a level and lets it settle for a second. False when the advice would not close.
  bool PlayLevel(const std::string& scene);

  // Raises the level's win ("win_game") and runs frames through the celebration over the
  // board until the result screen is up; false when it has not come within 5 s.
  bool WinToResult();
  // After a win the player made on the board: two seconds of frames through the celebration,
  // then the result screen is up and the board's bar is gone.
  ::testing::AssertionResult ResultAfterTheWin();

  piecewise::UIManager& ui();
  piecewise::PlayerData& progress();
  bool Active(const std::string& path) const;

 private:
  std::unique_ptr<piecewise::HeadlessRunner> runner_;
};

// Rewarded ads that are always ready and always earned, for as long as the test runs.
class GenerousAds {
 public:
  GenerousAds() {
    auto& ads = piecewise::ScreenAds::Get();
    ads.isRewardReady = [] { return true; };
    ads.showRewardAd = [this](piecewise::ScreenAds::Reward earned) {
      ++shown;
      earned(true);
    };
  }
  ~GenerousAds() { piecewise::ScreenAds::Get() = {}; }
  int shown = 0;
};

// Paths of the screens' objects, as the automation guide lists them.
inline std::string Screen(const std::string& path) {
  return "DontDestroyOnLoad/" + path;
}

}  // namespace uitest
