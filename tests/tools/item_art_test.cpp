// Item pictures and silhouettes made from a sprite: items as the column-sorting levels make
// them, and a shape in one colour that keeps the sprite's soft edge.

#include <gtest/gtest.h>

#include "tests/tools/tools_fixtures.h"
#include "tools/levels/column_sort/art.h"
#include "tools/levels/item_picture.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/silhouette.h"

namespace toolstest {
namespace {

using piecewise::levels::Image;
using piecewise::levels::Rgba;

// Checks two ways of making one image from another: ItemPicture, which scales a drawing's solid
// part into a square, and Silhouette, which recolours a sprite and scales its alpha. The first and
// last tests use drawn blobs whose colour and size are known; the middle one runs the real
// column-sorting art on shipped pictures and expects the same images from ItemPicture.
TEST(ItemPicture, FitsTheDrawingsSolidPartIntoACentredSquareKeepingItsShape) {
  Image drawing(100, 60);  // a wide blob in a large clear margin
  const Image blob = Blob(40, 20, {200, 30, 30, 255});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) drawing.at(30 + x, 10 + y) = blob.at(x, y);
  const Image item = piecewise::levels::ItemPicture(drawing, 50);
  ASSERT_EQ(item.width(), 50);
  ASSERT_EQ(item.height(), 50);
  const auto box = item.OpaqueBounds();
  EXPECT_EQ(box.x, 0) << "the solid part fills the width";
  EXPECT_EQ(box.w, 50);
  const auto solid = drawing.OpaqueBounds();
  // The height follows from the scale that makes the width 50: a solid part of 40 by 20 would come
  // out 25 high. One pixel of slack allows for rounding.
  EXPECT_NEAR(box.h, 50.0 * solid.h / solid.w, 1) << "and keeps its shape";
  EXPECT_NEAR(box.y + box.h / 2.0, 25, 1) << "centred";
  EXPECT_EQ(item.at(25, 25).r, 200);
  // With no solid part there is no width to scale by, yet a square of the asked side must still
  // come back.
  EXPECT_EQ(piecewise::levels::ItemPicture(Image(10, 10), 8).width(), 8) << "a clear drawing";
}

TEST(ItemPicture, IsTheVeryPictureAColumnSortingLevelMakes) {
  const std::filesystem::path content = PIECEWISE_CONTENT_DIR;
  piecewise::levels::LevelRecipe recipe;
  recipe.name = "Sort_Test";
  recipe.file = "levels/Sort_Test.recipe.json";
  recipe.kind = "column_sort";
  auto sort = std::make_shared<piecewise::levels::ColumnSortRecipe>();
  sort->kinds = 2;
  sort->capacity = 3;
  sort->perKind = 3;
  sort->pictures = {"pictures/pineapple", "pictures/fish"};
  recipe.details = sort;
  const auto art = piecewise::levels::MakeColumnSortArt(recipe, content);
  ASSERT_TRUE(art.ok()) << art.error;
  // The side is taken from the art itself, so the comparison holds whatever size the levels use.
  const int side = art.pieces[0].image.width();
  for (int k = 0; k < 2; ++k) {
    std::string why;
    auto drawing = piecewise::levels::ReadImage(
        content / "sprites" / (sort->pictures[static_cast<std::size_t>(k)] + ".png"), &why);
    ASSERT_TRUE(drawing) << why;
    EXPECT_EQ(piecewise::levels::ItemPicture(*drawing, side), art.pieces[k].image) << "item " << k;
  }
}

TEST(Silhouette, IsTheShapeInOneColourWithItsSoftEdge) {
  const Image sprite = Blob(30, 30, {200, 120, 40, 255});
  const Image shadow = piecewise::levels::Silhouette(sprite, {20, 20, 60, 128});
  ASSERT_EQ(shadow.width(), 30);
  ASSERT_EQ(shadow.height(), 30);
  bool softEdge = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const Rgba s = sprite.at(x, y), o = shadow.at(x, y);
      // Adding 127 before dividing rounds to the nearest: a sprite alpha of 200 gives 25727 / 255,
      // which is 100, and 255 gives 128.
      ASSERT_EQ(o.a, (s.a * 128 + 127) / 255) << x << ", " << y;
      // The colour of a fully clear pixel is left open.
      if (o.a > 0) {
        ASSERT_EQ(o.r, 20);
        ASSERT_EQ(o.g, 20);
        ASSERT_EQ(o.b, 60);
      }
      // Without a half-clear pixel somewhere, the alpha check above would say nothing about soft
      // edges.
      softEdge |= s.a > 0 && s.a < 255;
    }
  EXPECT_TRUE(softEdge) << "the test sprite has a soft edge to keep";
  EXPECT_EQ(shadow.at(15, 15).a, 128) << "solid inside at the colour's own alpha";
  EXPECT_EQ(shadow.at(0, 0).a, 0) << "clear outside";
}

}  // namespace
}  // namespace toolstest
