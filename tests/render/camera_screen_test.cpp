// The camera's screen belongs to the run: a run that changed it leaves nothing behind for
// the next one.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/runtime.h"

namespace {

TEST(CameraScreen, EachRunStartsFromItsOwnScreen) {
  {
    engine::Runtime first{engine::RuntimeOptions{}};
    EXPECT_EQ(engine::Camera::ScreenSize(), (engine::Vec2{1080, 1920}));
    engine::Camera::SetScreenSize({540, 960});  // a window resized, a test's own screen
  }
  EXPECT_EQ(engine::Camera::ScreenSize(), (engine::Vec2{1080, 1920})) << "put back at the end";

  engine::Camera::SetScreenSize({300, 300});
  engine::RuntimeOptions landscape;
  landscape.screenSize = {1920, 1080};
  engine::Runtime second{landscape};
  EXPECT_EQ(engine::Camera::ScreenSize(), (engine::Vec2{1920, 1080}));
}

}  // namespace
