// What each UI graphic puts in the draw list: images (plain colour, stretched, kept in
// shape, native size), raw images and texts with their sizes in screen pixels.

#include <gtest/gtest.h>

#include "engine/render/draw_list_builder.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

class Graphics : public UiFixture {
 protected:
  // The list is a member, so the returned reference stays valid for the whole test, but each call
  // rebuilds it: a reference kept from an earlier call shows the newest frame.
  const engine::DrawList& Frame() {
    engine::BuildFrame(list, {1080, 1920});
    return list;
  }
  engine::DrawList list;
};

// With no sprite the item has a null texture and carries just the colour. The element is centred
// at (540, 960), so half its size takes the origin to (0, 0).
TEST_F(Graphics, AnImageWithoutASpriteIsAColouredRectangle) {
  engine::Image& backdrop = ImageAt("backdrop", {540, 960}, {1080, 1920});
  backdrop.color = {0, 0, 0, 0.55f};
  const auto& items = Frame().items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].texture, nullptr);
  EXPECT_EQ(items[0].origin, (engine::Vec2{0, 0}));
  EXPECT_EQ(items[0].axisX, (engine::Vec2{1080, 0}));
  EXPECT_FLOAT_EQ(items[0].color.a, 0.55f);
}

// The smaller ratio wins: 300 / 128 across and 100 / 128 up give a scale of 100 / 128, so the disc
// is 100 x 100. Kept centred, it starts at (540 - 50, 960 - 50) = (490, 910).
TEST_F(Graphics, PreserveAspectFitsTheSpriteInsideItsRectangle) {
  engine::Image& image = ImageAt("icon", {540, 960}, {300, 100});
  image.sprite = engine::Sprite::Find("sandbox/disc");  // 128 x 128
  image.preserveAspect = true;
  const auto& items = Frame().items;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].origin, (engine::Vec2{490, 910}));
  EXPECT_EQ(items[0].axisX, (engine::Vec2{100, 0}));
  EXPECT_EQ(items[0].axisY, (engine::Vec2{0, 100}));
}

TEST_F(Graphics, NativeSizeIsTheSpritesPixelsAndTiledImagesRepeatAtIt) {
  engine::Image& image = ImageAt("knob", {540, 960}, {10, 10});
  image.sprite = engine::Sprite::Find("sandbox/icons:knob");
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform()->sizeDelta(), (engine::Vec2{64, 64}));
  image.type = engine::ImageType::Tiled;
  // Overrides the native 64 x 64 set above: 160 / 64 = 2.5 copies across and one up, so the third
  // item takes half the sprite, 32 pixels.
  image.rectTransform()->SetSizeDelta({160, 64});
  const auto& items = Frame().items;
  ASSERT_EQ(items.size(), 3u) << "two whole copies and half of one";
  EXPECT_FLOAT_EQ(items[2].source.w, 32);
  EXPECT_FLOAT_EQ(items[2].source.x, 64) << "cut from the atlas entry, not the atlas' first pixels";
}

TEST_F(Graphics, ARawImageDrawsItsTextureThroughItsRectangle) {
  auto& raw = *Element("strip", {540, 960}, {400, 100}).AddComponent<engine::RawImage>();
  raw.texture = engine::Texture::Find("sandbox/checker");
  // The horizontal range runs from 0.5 to 2.5 and is cut at 1 and 2, which gives the three items.
  raw.uvRect = {0.5f, 0, 2, 1};
  EXPECT_EQ(Frame().items.size(), 3u) << "half a copy, a whole one, and half again";
  raw.texture = engine::Texture{};
  EXPECT_TRUE(Frame().items.empty()) << "nothing without a texture";
}

TEST_F(Graphics, TextSizesFollowTheCanvasScaleAndTheDefaultFontStandsIn) {
  auto* scaler = canvas->gameObject().AddComponent<engine::CanvasScaler>();
  engine::Camera::SetScreenSize({540, 960});  // half the reference: everything at half size
  scaler->matchWidthOrHeight = 0;
  auto& label = *Element("label", {540, 960}, {600, 100}).AddComponent<engine::Text>();
  label.text = "LEVEL 3";
  label.fontSize = 72;
  label.outlineWidth = 4;
  label.alignment = engine::TextAnchor::MiddleCenter;
  const engine::DrawList& out = Frame();
  // Put back before the assertions, because the screen size is static and a failed ASSERT returns
  // from the test at once.
  engine::Camera::SetScreenSize({1080, 1920});
  ASSERT_EQ(out.items.size(), 1u);
  ASSERT_EQ(out.texts.size(), 1u);
  const engine::DrawText& t = out.texts[0];
  EXPECT_EQ(t.text, "LEVEL 3");
  // The scale is 540 / 1080 = 0.5, so 72 becomes 36, the outline 4 becomes 2 and the width 600
  // becomes 300.
  EXPECT_FLOAT_EQ(t.pixelSize, 36);
  EXPECT_FLOAT_EQ(t.outlineWidth, 2);
  ASSERT_NE(t.font, nullptr);
  EXPECT_EQ(t.font->name, engine::Text::kDefaultFont);
  EXPECT_EQ(out.items[0].kind, engine::DrawKind::Text);
  EXPECT_EQ(out.items[0].axisX, (engine::Vec2{300, 0}));
}

}  // namespace
}  // namespace uitest
