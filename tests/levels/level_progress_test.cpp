// The loop of chapter 1 as a player meets it: the launch opens the stored level, a win and the
// result screen's next button move on to the next one, and the progress is there at the next
// launch.

#include <gtest/gtest.h>

#include "app/runner/headless_runner.h"
#include "app/runner/temporary_folder.h"
#include "engine/input/input.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "engine/store/key_value_store.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/game_manager.h"
#include "game/levels/level_manager.h"
#include "game/minigames/contract/minigame.h"

namespace {

using piecewise::HeadlessOptions;
using piecewise::HeadlessRunner;

std::string ActiveScene(HeadlessRunner& runner) {
  auto* scene = runner.runtime().world().activeScene();
  return scene ? scene->name() : "";
}

void Frames(HeadlessRunner& runner, int n) {
  for (int i = 0; i < n; ++i) runner.runtime().Tick();
}

// Presses and releases on the object at `path`, where it is drawn.
bool Press(HeadlessRunner& runner, const std::string& path) {
  const engine::GameObject* object = runner.runtime().world().FindByPath(path);
  auto screen = object ? engine::ScreenPointOf(*object) : std::nullopt;
  if (!screen) return false;
  engine::Input::Feed(*screen, true);
  runner.runtime().Tick();
  engine::Input::Feed(*screen, false);
  runner.runtime().Tick();
  return true;
}

// Wins the current level by hints, the way the hint button asks for them.
bool WinByHints(HeadlessRunner& runner) {
  for (int i = 0; i < 40; ++i) {
    auto* level = runner.runtime().world().FindObjectOfType<piecewise::Minigame>();
    if (level && level->won()) return true;
    piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
    Frames(runner, 30);  // the glide home takes 0.3 s
  }
  return false;
}

HeadlessOptions Launch(const std::filesystem::path& profile) {
  HeadlessOptions options;
  options.contentDir = PIECEWISE_CONTENT_DIR;
  options.profileDir = profile;
  options.frames = 3;
  return options;
}

TEST(LevelProgress, AWinLeadsToTheNextLevelAndALaunchReturnsToIt) {
  std::string error;
  auto profile = piecewise::TemporaryFolder::Make("pw_progress", &error);
  ASSERT_FALSE(profile.empty()) << error;
  std::string second;  // the chapter plan's second level
  {
    HeadlessRunner runner(Launch(profile.path()));
    ASSERT_TRUE(runner.Run().ok());
    EXPECT_EQ(ActiveScene(runner), "Level_01");
    const auto& chapter1 = piecewise::GameManager::Instance()->LevelManager->ListSceneChapter01;
    ASSERT_GE(chapter1.size(), 2u);
    second = chapter1[1].name();
    ASSERT_TRUE(WinByHints(runner));
    EXPECT_EQ(runner.runtime().store().GetInt("LevelPlay_Level_01", 0), 1);
    Frames(runner, 90);  // the celebration over the solved board, then the result screen
    ASSERT_TRUE(Press(runner, "DontDestroyOnLoad/pfb_Result/Next"));
    Frames(runner, 120);
    EXPECT_EQ(ActiveScene(runner), second);
    EXPECT_EQ(runner.runtime().store().GetInt("LevelChapter01", 0), 1);
  }
  HeadlessRunner again(Launch(profile.path()));
  ASSERT_TRUE(again.Run().ok());
  EXPECT_EQ(ActiveScene(again), second) << "the stored level is where the next launch starts";
  EXPECT_EQ(again.runtime().store().GetInt("LevelPlay_Level_01", 0), 1);
}

}  // namespace
