// The backdrop behind the levels follows the chapter played and covers the whole view.

#include "game/ui/chapter_backdrop.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {
namespace {

// Walks one run through chapters 1, 2 and 3 with the same backdrop and renderer pointers, so a
// chapter change has to swap the sprite on the existing object.
TEST(ChapterBackdrop, FollowsTheChapterAndCoversTheView) {
  UiRun run;
  auto* backdrop = engine::World::Current().FindObjectOfType<piecewise::ChapterBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  auto* renderer = backdrop->gameObject().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(backdrop->shownChapter(), 1);
  EXPECT_EQ(renderer->sprite, engine::Sprite::Find("ui/backdrop_chapter1"));

  // Each Escape gets its own frame because one press backs out a single step: the popup first,
  // then the gameplay screen.
  engine::Input::FeedKeyDown(engine::Key::Escape);  // the sound advice
  run.Frames(1);
  engine::Input::FeedKeyDown(engine::Key::Escape);  // home
  run.Frames(1);
  for (int chapter : {2, 3}) {
    SCOPED_TRACE(chapter);
    ASSERT_TRUE(run.Click("pfb_Home/Chapter" + std::to_string(chapter)));
    run.Frames(6);
    EXPECT_EQ(backdrop->shownChapter(), chapter);
    EXPECT_EQ(renderer->sprite,
              engine::Sprite::Find("ui/backdrop_chapter" + std::to_string(chapter)));
    // Back to the home screen, where the next pass finds its chapter button.
    engine::Input::FeedKeyDown(engine::Key::Escape);
    run.Frames(1);
  }

  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Measured after the loop, so these are the bounds of chapter 3's sprite.
  const engine::Rect drawn = renderer->WorldBounds();
  const float halfHeight = camera->orthographicSize;
  // The orthographic size is half the view's height: size 10 at aspect 0.5 gives a half width of
  // 5.
  const float halfWidth = halfHeight * camera->aspect();
  // The edges are taken around the world origin, which presumes a camera centred there; the 1e-3
  // absorbs float rounding.
  EXPECT_LE(drawn.x, -halfWidth + 1e-3f);
  EXPECT_GE(drawn.x + drawn.w, halfWidth - 1e-3f);
  EXPECT_LE(drawn.y, -halfHeight + 1e-3f);
  EXPECT_GE(drawn.y + drawn.h, halfHeight - 1e-3f);
  EXPECT_LT(renderer->sortingOrder, -1000) << "behind everything a level draws";
}

}  // namespace
}  // namespace uitest
