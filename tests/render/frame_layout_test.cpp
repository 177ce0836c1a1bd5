// The user interface is laid out once a frame, whether a window shows every frame or the
// run draws only for screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/ui/ui_layout.h"

namespace {

// Builds the frame the way the platform's displays do, and remembers nothing else.
class BuildingDisplay : public engine::Display {
 public:
  explicit BuildingDisplay(bool everyFrame) : everyFrame_(everyFrame) {}
  engine::Vec2 CanvasSize() const override { return {1080, 1920}; }
  void Present() override {
    engine::BuildFrame(list_, CanvasSize());
    ++presented;
  }
  bool PresentsEveryFrame() const override { return everyFrame_; }
  bool SaveScreenshot(const std::filesystem::path&, std::string*) override { return false; }

  int presented = 0;

 private:
  bool everyFrame_;
  engine::DrawList list_;
};

struct DisplayCase {
  const char* name;
  bool everyFrame;
  int presentedPerFrame;
};

class FrameLayout : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FrameLayout, OncePerFrame) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  auto display = std::make_shared<BuildingDisplay>(GetParam().everyFrame);
  rt.SetService<engine::Display>(display);
  rt.world().CreateObject("Canvas");
  rt.Tick();
  for (int frame = 0; frame < 3; ++frame) {
    const std::uint64_t before = engine::UserInterfaceLayoutPasses();
    rt.Tick();
    EXPECT_EQ(engine::UserInterfaceLayoutPasses() - before, 1u) << "frame " << frame;
  }
  EXPECT_EQ(display->presented, 4 * GetParam().presentedPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameLayout,
                         ::testing::Values(DisplayCase{"Window", true, 1},
                                           DisplayCase{"Offscreen", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
