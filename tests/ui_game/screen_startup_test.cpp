// Start-up with screens that cannot be made, and the canvas helpers on screens of other
// shapes than the layouts' own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_scaler.h"
#include "game/core/facade.h"
#include "game/ui/canvas_fit.h"
#include "game/ui/ui_manager.h"
#include "platform/headless/silent_audio.h"
#include "tests/store/store_test_support.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

// Both fragments must stand in the same line, at the given level; two lines with one fragment each
// do not count. Launch clears the log first, so a match comes from the current start-up.
bool Logged(engine::LogLevel level, const std::string& a, const std::string& b) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos)
      return true;
  return false;
}

// The game's content with one screen template replaced by `text`.
class ContentWithTemplate {
 public:
  // Everything but the templates is linked to the real content. The templates are copied, because
  // writing the replacement through a linked folder would change the real files. The stream is a
  // temporary, so the new text is flushed and closed before the constructor returns.
  ContentWithTemplate(const std::string& name, const std::string& text) {
    const fs::path real = PIECEWISE_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "templates")
        fs::create_directory_symlink(entry.path(), dir_.path() / entry.path().filename());
    fs::create_directories(dir_.path() / "templates");
    for (const auto& entry : fs::directory_iterator(real / "templates"))
      fs::copy_file(entry.path(), dir_.path() / "templates" / entry.path().filename());
    std::ofstream(dir_.path() / "templates" / (name + ".json")) << text;
  }
  // The folder goes away with this object, so whatever uses the path must end first.
  const fs::path& root() const { return dir_.path(); }

 private:
  store_test::TempDir dir_;
};

class Launch {
 public:
  // The content root and the emptied template cache must be in place before Boot loads, or the
  // screens could be made from templates cached by an earlier test.
  explicit Launch(const fs::path& content) {
    engine::Log::Clear();
    engine::Content::SetRoot(content);
    engine::TemplateLibrary::ClearCache();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
    runtime_->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
    // An EXPECT, since a fatal ASSERT returns from its function and cannot be used in a
    // constructor.
    EXPECT_EQ(engine::SceneLoader::Current().LoadNow("Boot"), "");
    for (int i = 0; i < 4; ++i) runtime_->Tick();
  }
  // The runtime goes first, while its content is still in place. Then the real root comes back and
  // the cache is emptied, so the broken template does not reach later tests.
  ~Launch() {
    runtime_.reset();
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::TemplateLibrary::ClearCache();
  }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST(ScreenStartupFaults, ABrokenScreenTemplateIsNamedAndTheGameGoesOnWithoutScreens) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // Two ways to fail: the first template is valid JSON but lacks the screen's component, the
  // second cannot be parsed at all.
  const Case cases[] = {
      {"pfb_Result",
       R"({"objects": [{"name": "pfb_Result", "components": [{"type": "CanvasGroup"}]}]})",
       "has no pfb_Result component"},
      {"pfb_Settings", "{not json", "could not be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the launch and so destroyed after it: the folder outlasts the runtime that
    // reads from it.
    ContentWithTemplate content(c.name, c.text);
    Launch launch(content.root());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, std::string("\"") + c.name + "\"", c.says));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "the screens could not be made", ""));
    EXPECT_FALSE(piecewise::Facade::Instance()->UIManager);
    EXPECT_EQ(engine::World::Current().FindObjectOfType<piecewise::UIBehavior>(true), nullptr)
        << "no half-made screen is left to catch touches";
    EXPECT_NE(engine::World::Current().activeScene()->name(), "Boot") << "the level still loads";
  }
}

TEST(CanvasFit, SquatScreensScaleByHeightAndTallOnesByWidth) {
  struct Case {
    float heightOverWidth;
    float matchAfterCamera;  // AddRenderCamera2Canvas, from an authored 0.5
    float matchAfterFix;     // FixResolution, from an authored 0.5
  };
  // The heights sit on both sides of each switch. From 1.5 to 1.6 the camera helper stops forcing
  // the match to 1, and from 2.1 to 2.2 FixResolution starts forcing it to 0. In between both
  // leave the authored 0.5 alone.
  const Case cases[] = {
      {1.5f, 1, 0.5f}, {1.6f, 0.5f, 0.5f}, {1.8f, 0.5f, 0.5f}, {2.1f, 0.5f, 0.5f}, {2.2f, 0.5f, 0}};
  store_test::TempDir empty;
  engine::Content::SetRoot(empty.path());
  engine::Runtime runtime{engine::RuntimeOptions{}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heightOverWidth);
    // The size must be set before the helpers run: for 2.2 the screen is 1000 by 2200.
    engine::Camera::SetScreenSize({1000, 1000 * c.heightOverWidth});
    engine::GameObject& a = engine::World::Current().CreateObject("A");
    a.AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    a.AddComponent<piecewise::AddRenderCamera2Canvas>();
    engine::GameObject& b = engine::World::Current().CreateObject("B");
    b.AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    b.AddComponent<piecewise::FixResolution>();
    runtime.Tick();
    EXPECT_FLOAT_EQ(a.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.matchAfterCamera);
    EXPECT_FLOAT_EQ(b.GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.matchAfterFix);
  }
  // Screen size and content root are shared by the whole process, so they are put back for the
  // tests that follow.
  engine::Camera::SetScreenSize({1080, 1920});
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
}

}  // namespace
}  // namespace uitest
