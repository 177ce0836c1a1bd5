/*
 * Boots a headless game and steps it frame by frame, feeding pointer or key input before each tick
 * so that the tick sees it. Frames feeds the pointer as released, so it is also what ends a hold
 * begun by HoldAt or DragAlong. Object paths go through Screen, which puts them under the root
 * that survives scene loads, and are looked up again on each call.
 */
#include "tests/ui_game/ui_run.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/screen_rect.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/core/facade.h"
#include "game/ui/gameplay_screen.h"
#include "game/ui/result_screen.h"

namespace uitest {

UiRun::UiRun(const std::filesystem::path& profile, engine::Vec2 screen) {
  piecewise::HeadlessOptions options;
  options.contentDir = PIECEWISE_CONTENT_DIR;
  options.profileDir = profile;
  options.frames = 0;
  options.canvasSize = screen;
  runner_ = std::make_unique<piecewise::HeadlessRunner>(options);
  EXPECT_TRUE(runner_->Boot().ok());
  // The first frame starts the chapter; a few more let its level load and start.
  Frames(6);
}

UiRun::~UiRun() = default;

void UiRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // The pointer stays where it was last fed and is only let go, so a drag is released at its end
    // point.
    engine::Input::Feed(engine::Input::mousePosition(), false);
    runner_->runtime().Tick();
  }
}

bool UiRun::Click(const std::string& path) {
  const engine::GameObject* object = engine::World::Current().FindByPath(Screen(path));
  if (!object) return false;
  auto screen = engine::ScreenPointOf(*object);
  if (!screen) return false;
  // Press and release take a tick each, at the same point, so the game sees the button go down and
  // then up.
  engine::Input::Feed(*screen, true);
  runner_->runtime().Tick();
  engine::Input::Feed(*screen, false);
  runner_->runtime().Tick();
  return true;
}

void UiRun::Key(engine::Key key) {
  engine::Input::FeedKeyDown(key);
  Frames(1);
}

void UiRun::Key(char key) {
  engine::Input::FeedKeyDown(key);
  Frames(1);
}

std::optional<engine::Vec2> UiRun::PointOf(const std::string& path) const {
  const engine::GameObject* object = engine::World::Current().FindByPath(Screen(path));
  if (!object) return std::nullopt;
  return engine::ScreenPointOf(*object);
}

void UiRun::HoldAt(engine::Vec2 screen) {
  engine::Input::Feed(screen, true);
  runner_->runtime().Tick();
}

void UiRun::DragAlong(engine::Vec2 from, engine::Vec2 to, int steps) {
  const auto onScreen = [](engine::Vec2 world) {
    return engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
  };
  // Both ends are included: 4 steps hold 5 points, and the extra hold below makes 6 frames.
  // `steps` divides, so it must be above 0.
  for (int s = 0; s <= steps; ++s)
    HoldAt(onScreen(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps))));
  HoldAt(onScreen(to));
}

bool UiRun::PlayLevel(const std::string& scene) {
  piecewise::DialogManager& dialog = *ui().pfb_Gameplay->DialogManager;
  if (dialog.isOpen()) {
    const std::string path = engine::World::PathOf(dialog.okBtn->gameObject());
    // Click adds the root itself, so the root is cut from the full path first:
    // DontDestroyOnLoad/pfb_Gameplay/X becomes pfb_Gameplay/X.
    if (!Click(path.substr(path.find('/') + 1))) return false;
  }
  engine::SceneLoader::Current().LoadAsync(scene);
  Seconds(1);
  return true;
}

bool UiRun::WinToResult() {
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_win_game);
  for (int frame = 0; frame < 300 && !ui().pfb_Result->IsVisible(); ++frame) Frames(1);
  return ui().pfb_Result->IsVisible();
}

::testing::AssertionResult UiRun::ResultAfterTheWin() {
  // Seconds adds one frame to the 60 a second, so this runs 121 frames.
  Seconds(2);
  if (!ui().pfb_Result->IsVisible())
    return ::testing::AssertionFailure() << "no result screen two seconds after the win";
  if (ui().pfb_Gameplay->IsVisible())
    return ::testing::AssertionFailure() << "the board's bar still shows over the result";
  return ::testing::AssertionSuccess();
}

piecewise::UIManager& UiRun::ui() {
  return *piecewise::UIManager::Instance();
}

piecewise::PlayerData& UiRun::progress() {
  return *piecewise::Facade::Instance()->PlayerData;
}

bool UiRun::Active(const std::string& path) const {
  const engine::GameObject* object = engine::World::Current().FindByPath(Screen(path));
  return object && object->activeInHierarchy();
}

}  // namespace uitest
