// The frame's draw list: what is drawn before what, what a camera's culling mask leaves
// out, and how tiled sprites, texture rectangles and nine-slices are cut into quads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/log.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layer_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Vec2;

// Every drawn thing in these tests carries its own red value as a tag.
std::vector<int> Tags(const engine::DrawList& list) {
  // One tag per quad, in draw order; a thing cut into several quads would repeat its tag. Rounding
  // is needed because a tag such as 7 is stored as the float 0.07, and 0.07 * 100 need not come
  // out as exactly 7.
  std::vector<int> tags;
  for (const auto& item : list.items)
    tags.push_back(static_cast<int>(std::lround(item.color.r * 100)));
  return tags;
}

// Tag 12 becomes red 0.12, which Tags turns back into 12. Tags up to 100 keep the red value within
// 0 to 1.
engine::Color Tag(int tag) {
  return {tag / 100.0f, 0, 0, 1};
}

// Builds small scenes in which each sprite or image has a tag for its colour, so that an expected
// drawing order can be written as a list of numbers. The sprites share one place on screen and
// differ only in what sorting looks at: order, depth and place in the scene.
class DrawOrder : public RenderFixture {
 protected:
  engine::SpriteRenderer& Sprite(int tag, int order, float z,
                                 engine::GameObject* parent = nullptr) {
    auto* r =
        Make("s" + std::to_string(tag), {0, 0, z}, parent).AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Sprite::Find("sandbox/disc");
    r->sortingOrder = order;
    r->color = Tag(tag);
    return *r;
  }
  // The image sits on a child object, so a test can move it to another layer while the canvas
  // stays where it is. It has no sprite and is drawn as a plain coloured rectangle. The camera is
  // set for all modes, though an overlay is drawn without one.
  engine::Canvas& CanvasWithImage(int tag, int order, engine::RenderMode mode) {
    engine::GameObject& o = Make("c" + std::to_string(tag));
    o.AddComponent<engine::RectTransform>();
    auto* canvas = o.AddComponent<engine::Canvas>();
    canvas->renderMode = mode;
    canvas->worldCamera = camera;
    canvas->sortingOrder = order;
    engine::GameObject& child = Make("img", {}, &o);
    child.AddComponent<engine::RectTransform>();
    child.AddComponent<engine::Image>()->color = Tag(tag);
    return *canvas;
  }
};

TEST_F(DrawOrder, SpritesBySortingOrderThenFartherFirstThenSceneOrder) {
  // Without the picture no sprite would be drawn, and the failure below would look like a wrong
  // order.
  ASSERT_TRUE(engine::Sprite::Find("sandbox/disc"));
  Sprite(1, 5, 0);
  Sprite(2, -3, 0);
  Sprite(3, 0, 2);   // farther
  Sprite(4, 0, -1);  // nearer
  engine::SpriteRenderer& parent = Sprite(5, 0, 0);
  Sprite(6, 0, 0, &parent.gameObject());  // a child comes after its parent
  Sprite(7, 0, 0);
  // Order -3 puts 2 first and order 5 puts 1 last. Among those at order 0, z = 2 is farthest, so 3
  // leads; 5, 6 and 7 tie at z = 0 and keep scene order; 4 at z = -1 is nearest and covers them.
  EXPECT_EQ(Tags(Build()), (std::vector<int>{2, 3, 5, 6, 7, 4, 1}));
}

TEST_F(DrawOrder, ScreenCanvasesComeAfterEverySpriteByTheirOwnOrder) {
  CanvasWithImage(10, 3, engine::RenderMode::ScreenSpaceCamera);
  CanvasWithImage(11, -5, engine::RenderMode::ScreenSpaceOverlay);
  Sprite(1, 100, 0);
  CanvasWithImage(12, 3, engine::RenderMode::ScreenSpaceCamera);
  // Sprite 1 comes first even with order 100, since sprite orders are not compared with those of
  // screen canvases. Overlay and camera canvases share one ordering: -5 before 3, and 10 before 12
  // because they tie and 10 was made first.
  EXPECT_EQ(Tags(Build()), (std::vector<int>{1, 11, 10, 12}));
}

TEST_F(DrawOrder, WorldSpaceCanvasesSortAmongTheSprites) {
  Sprite(1, 0, 0);
  Sprite(2, 4, 0);
  engine::Canvas& c = CanvasWithImage(10, 2, engine::RenderMode::WorldSpace);
  // The test gives the canvas a size of its own, 2 x 2 world units, so that its image has an area
  // to cover.
  c.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({2, 2});
  EXPECT_EQ(Tags(Build()), (std::vector<int>{1, 10, 2}));
}

TEST_F(DrawOrder, InactiveDisabledAndUncameraedThingsAreNotDrawn) {
  Sprite(1, 0, 0).SetEnabled(false);
  Sprite(2, 0, 0).gameObject().SetActive(false);
  Sprite(3, 0, 0).sprite = engine::Sprite::Missing("nowhere");
  Sprite(4, 0, 0);
  EXPECT_EQ(Tags(Build()), (std::vector<int>{4}));
  // Without a camera no world sprite shows, but an overlay still does.
  CanvasWithImage(10, 0, engine::RenderMode::ScreenSpaceOverlay);
  // The next build must already find no camera: sprite 4, drawn a moment ago, goes, and overlay 10
  // stays. The fixture's camera must not be used after this.
  world().Destroy(camera->gameObject(), true);
  EXPECT_EQ(Tags(Build()), (std::vector<int>{10}));
}

TEST_F(DrawOrder, TheCullingMaskKeepsOtherLayersOutOfTheDrawList) {
  const int pieces = engine::LayerMask::NameToLayer("Pieces");
  const int ui = engine::LayerMask::NameToLayer("UI");
  Sprite(1, 0, 0);
  Sprite(2, 1, 0).gameObject().SetLayer(pieces);
  engine::Canvas& cameraCanvas = CanvasWithImage(10, 0, engine::RenderMode::ScreenSpaceCamera);
  engine::Canvas& overlay = CanvasWithImage(11, 1, engine::RenderMode::ScreenSpaceOverlay);
  engine::Canvas& worldCanvas = CanvasWithImage(12, 2, engine::RenderMode::WorldSpace);
  worldCanvas.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({2, 2});
  // Only the images move to the UI layer; their canvas objects do not. Culling therefore has to
  // look at the layer of the thing drawn, not at that of its canvas.
  for (engine::Canvas* c : {&cameraCanvas, &overlay, &worldCanvas})
    c->gameObject().GetChild(0)->SetLayer(ui);
  // The world canvas has order 2 and so follows sprite 2, which has order 1. The two screen
  // canvases come after them.
  EXPECT_EQ(Tags(Build()), (std::vector<int>{1, 2, 12, 10, 11})) << "every layer by default";

  camera->cullingMask = engine::LayerMask::Everything().Without(pieces);
  EXPECT_EQ(Tags(Build()), (std::vector<int>{1, 12, 10, 11}));
  // The camera culls the canvases it draws; an overlay is drawn by no camera.
  camera->cullingMask = engine::LayerMask::GetMask({"Default", "Pieces"});
  // Images 10 and 12 are on UI, which this mask leaves out. Their canvases not being on UI does
  // not save them.
  EXPECT_EQ(Tags(Build()), (std::vector<int>{1, 2, 11}));
  camera->cullingMask = engine::LayerMask::Nothing();
  EXPECT_EQ(Tags(Build()), (std::vector<int>{11}));
}

TEST(LayerMaskNames, NamedLayersLookUpBothWaysAndNothingElseDoes) {
  using engine::LayerMask;
  struct {
    const char* name;
    int layer;
  } named[] = {{"Default", 0}, {"Background", 1}, {"Pieces", 2},
               {"Effects", 3}, {"Shadows", 4},    {"UI", 5}};
  for (const auto& n : named) {
    EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer) << n.name;
    EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name);
  }
  // Lookup is by the exact name: another case or a trailing space makes it unknown, and unknown is
  // -1, because 0 is a real layer.
  for (const char* unknown : {"ui", "", "Front", "UI "})
    EXPECT_EQ(LayerMask::NameToLayer(unknown), -1);
  for (int unnamed : {6, 31, -1, 32}) EXPECT_EQ(LayerMask::LayerToName(unnamed), "") << unnamed;
  EXPECT_TRUE(LayerMask::Everything().Contains(31));
  // The mask has bits 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so layers
  // outside that range have to be answered without a shift.
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  // An unknown name adds no bit. Its -1 must not reach the shift, and the known names still count:
  // Pieces is layer 2, so the value is 4.
  EXPECT_EQ(LayerMask::GetMask({"Pieces", "Nope"}).value, 1u << 2);
}

TEST_F(DrawOrder, TheMainCameraGivesTheBackground) {
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  EXPECT_EQ(Build().background, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

// Quads of one drawn thing, sorted left to right then bottom to top.
std::vector<engine::DrawItem> LeftToRight(const engine::DrawList& list) {
  std::vector<engine::DrawItem> items = list.items;
  std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    // Rows are compared first, lowest first, and x only within a row. The comparison of y is
    // exact, so quads of one row must share the very same origin.y or they would be taken for
    // separate rows.
    return a.origin.y != b.origin.y ? a.origin.y < b.origin.y : a.origin.x < b.origin.x;
  });
  return items;
}

struct TiledCase {
  // GoogleTest finds this function through the argument's type and prints the case name in
  // failures instead of the raw bytes of the struct.
  friend void PrintTo(const TiledCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  Vec2 size;  // world units; the disc sprite is 1.28 x 1.28
  int quads;
  float lastSourceWidth;  // texture pixels of the rightmost top piece
};

class TiledSprite : public RenderFixture, public ::testing::WithParamInterface<TiledCase> {};

TEST_P(TiledSprite, RepeatsWholeCopiesAcrossItsDrawingSizeFromTheLeft) {
  const TiledCase& c = GetParam();
  auto* r = Make("strip").AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Find("sandbox/disc");
  r->drawMode = engine::SpriteDrawMode::Tiled;
  r->size = c.size;
  auto items = LeftToRight(Build());
  ASSERT_EQ(static_cast<int>(items.size()), c.quads);
  // Adds up the widths of the bottom row only. In TwoRows both quads are 128 wide, and counting
  // both would give twice the strip's width.
  float covered = 0;
  for (const auto& item : items)
    if (item.origin.y == items.front().origin.y) covered += item.axisX.x;
  EXPECT_NEAR(covered, c.size.x * 100, 0.01) << "the strip spans its drawing size";
  // At 100 pixels per unit, size.x * 50 is half the strip in pixels. A strip 3.2 units wide starts
  // at 540 - 160 = 380.
  EXPECT_NEAR(items.front().origin.x, 540 - c.size.x * 50, 0.01) << "centred on the object";
  // The last item is the rightmost of the top row, the one that is cut when the size is no
  // multiple of the sprite.
  EXPECT_NEAR(items.back().source.w, c.lastSourceWidth, 0.01);
  EXPECT_NEAR(items.front().axisX.x, std::min(128.0f, c.size.x * 100), 0.01)
      << "a whole copy first";
}

// TwoAndAHalf is 320 pixels wide: two copies of 128 and a rest of 64, so three quads, the last
// showing 64 texture pixels. A cut piece counts as a quad, and SmallerThanOne is a single cut
// piece.
INSTANTIATE_TEST_SUITE_P(Sizes, TiledSprite,
                         ::testing::Values(TiledCase{"OneCopy", {1.28f, 1.28f}, 1, 128},
                                           TiledCase{"TwoCopies", {2.56f, 1.28f}, 2, 128},
                                           TiledCase{"TwoAndAHalf", {3.2f, 1.28f}, 3, 64},
                                           TiledCase{"TwoRows", {1.28f, 2.56f}, 2, 128},
                                           TiledCase{"SmallerThanOne", {0.64f, 1.28f}, 1, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SimpleCase {
  const char* name;
  Vec2 size;    // world units; (0, 0) is the sprite's own
  Vec2 pixels;  // drawn on the canvas
};

class SimpleSprite : public RenderFixture, public ::testing::WithParamInterface<SimpleCase> {};

TEST_P(SimpleSprite, DrawsTheWholePictureAtItsSizeWhereSetAndFlipMirrors) {
  const SimpleCase& c = GetParam();
  // Placed off the origin so that mirroring about the object can be told from mirroring about the
  // canvas centre. (1, 2) lands at 540 + 100 = 640 and 960 + 200 = 1160.
  auto* r = Make("s", {1, 2, 0}).AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Find("sandbox/disc");
  r->size = c.size;
  r->flipX = true;
  const auto& items = Build().items;
  ASSERT_EQ(items.size(), 1u);
  // Flipping leaves the source rectangle alone; the mirroring is done by the quad's axes.
  EXPECT_EQ(items[0].source, r->sprite.pixelRect()) << "one quad of the whole picture";
  // Mirrored about the object's centre: the picture's left edge is drawn on the right.
  EXPECT_NEAR(items[0].origin.x, 640 + c.pixels.x / 2, 0.01);
  // For Square the quad starts at 640 + 250 = 890 and runs 500 pixels to the left, ending at 390.
  EXPECT_NEAR(items[0].axisX.x, -c.pixels.x, 0.01);
  EXPECT_NEAR(items[0].axisY.y, c.pixels.y, 0.01);
  // flipX leaves the vertical direction as it was, so the origin stays on the lower edge: 1160 -
  // 250 = 910 for Square.
  EXPECT_NEAR(items[0].origin.y, 1160 - c.pixels.y / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SimpleSprite,
                         ::testing::Values(SimpleCase{"OwnSizeWhenUnset", {0, 0}, {128, 128}},
                                           SimpleCase{"Square", {5, 5}, {500, 500}},
                                           SimpleCase{"Stretched", {2, 0.5f}, {200, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UvCase {
  friend void PrintTo(const UvCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  engine::Rect uv;
  // (texture u from, texture u to, share of the width) of each piece, left to right
  std::vector<std::array<float, 3>> pieces;
};

class TextureRect : public RenderFixture, public ::testing::WithParamInterface<UvCase> {};

TEST_P(TextureRect, RepeatsTheTexturePastOneAndScrolls) {
  engine::DrawList out;
  engine::Texture texture = engine::Texture::Find("sandbox/checker");  // 64 x 64
  ASSERT_TRUE(texture);
  const engine::Rect& uv = GetParam().uv;
  // Calls the cutting code directly, without scene or camera. The target is 100 wide, so a quad's
  // width / 100 is its share. The last two points are the texture coordinates at the target's
  // start and end, which is why the rectangle's size is added to its corner.
  out.AddRepeated(texture.info(), {0, 0, 64, 64}, engine::Affine2{}, {0, 0, 100, 10}, {uv.x, uv.y},
                  {uv.x + uv.w, uv.y + uv.h}, {1, 1, 1, 1});
  auto items = LeftToRight(out);
  const auto& expected = GetParam().pieces;
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // Turns source pixels back into fractions of the 64-pixel texture. Pieces must lie inside the
    // picture, so a range that crosses a whole number appears as two quads.
    float from = item.source.x / 64, to = (item.source.x + item.source.w) / 64;
    EXPECT_NEAR(from, expected[i][0], 1e-4) << "piece " << i;
    EXPECT_NEAR(to, expected[i][1], 1e-4) << "piece " << i;
    EXPECT_NEAR(std::fabs(item.axisX.x) / 100, expected[i][2], 1e-4) << "piece " << i;
  }
}

// ScrolledPastOne runs from 1.75 to 2.75 and is cut at 2: a quarter showing 0.75 to 1, then three
// quarters showing 0 to 0.75. ScrolledBelowZero runs from -0.25 to 0.75 and is cut at 0. It must
// give the same pieces, so the whole part has to be taken by rounding down, not towards zero.
INSTANTIATE_TEST_SUITE_P(
    Rects, TextureRect,
    ::testing::Values(
        UvCase{"Whole", {0, 0, 1, 1}, {{0, 1, 1}}},
        UvCase{"TwiceAcross", {0, 0, 2, 1}, {{0, 1, 0.5f}, {0, 1, 0.5f}}},
        UvCase{"ScrolledHalf", {0.5f, 0, 1, 1}, {{0.5f, 1, 0.5f}, {0, 0.5f, 0.5f}}},
        UvCase{"ScrolledPastOne", {1.75f, 0, 1, 1}, {{0.75f, 1, 0.25f}, {0, 0.75f, 0.75f}}},
        UvCase{"ScrolledBelowZero", {-0.25f, 0, 1, 1}, {{0.75f, 1, 0.25f}, {0, 0.75f, 0.75f}}},
        UvCase{"HalfOfIt", {0.25f, 0, 0.5f, 1}, {{0.25f, 0.75f, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawListPieces, ABackwardsTextureRectMirrorsAndHugeRepeatsAreCapped) {
  engine::DrawList out;
  // An empty texture description is enough: the cutting works on the source rectangle passed in,
  // and no picture is loaded.
  engine::TextureInfo texture;
  // Runs from 1 back to 0 across the target. The single quad starts at the right edge, x = 100,
  // and its axis points left.
  out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2{}, {0, 0, 100, 100}, {1, 0}, {0, 1},
                  {1, 1, 1, 1});
  ASSERT_EQ(out.items.size(), 1u);
  EXPECT_FLOAT_EQ(out.items[0].origin.x, 100);
  EXPECT_FLOAT_EQ(out.items[0].axisX.x, -100);
  out.Clear();
  // A million copies each way make 10^12, too many for a 32-bit count. The limit applies to all
  // quads of the call, not to each direction.
  out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2{}, {0, 0, 100, 100}, {0, 0},
                  {1e6f, 1e6f}, {1, 1, 1, 1});
  EXPECT_EQ(out.items.size(), static_cast<std::size_t>(engine::DrawList::kMaxRepeats));
}

TEST(DrawListPieces, ACappedStripIsLoggedOnceNotEveryFrame) {
  // Counts the log lines about a cut strip. The 4096 in the text is the value of kMaxRepeats, so
  // changing that limit means changing this string too.
  auto capLines = [] {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      if (line.text.find("repeats; only the first 4096 are drawn") != std::string::npos) ++n;
    return n;
  };
  engine::Log::Clear();
  engine::DrawList out;
  engine::TextureInfo texture;
  // The message quotes this name, which is looked for below.
  texture.name = "strips/long";
  // 8,192 copies in a row, all on the canvas: twice the limit.
  auto drawStrip = [&] {
    out.Clear();
    out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2{}, {0, 0, 1000, 1}, {0, 0}, {8192, 1},
                    {1, 1, 1, 1});
  };
  drawStrip();
  EXPECT_EQ(out.items.size(), static_cast<std::size_t>(engine::DrawList::kMaxRepeats));
  ASSERT_EQ(capLines(), 1);
  // The message must give the 8192 copies asked for as well as the limit, so that a reader can see
  // how far over it the strip is.
  bool named = false;
  for (const auto& line : engine::Log::Lines())
    named |= line.text.find("\"strips/long\" needs 8192 repeats") != std::string::npos;
  EXPECT_TRUE(named) << "the message names the picture and how many copies it wanted";
  // Refills the list three more times, as later frames would; the strip is still cut, but no
  // further line may be logged.
  for (int frame = 0; frame < 3; ++frame) drawStrip();
  EXPECT_EQ(capLines(), 1) << "one line, not one a frame";
  out.Clear();
  // Exactly 4096 copies: the limit itself is allowed, and cutting starts only above it.
  out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2{}, {0, 0, 1000, 1}, {0, 0}, {4096, 1},
                  {1, 1, 1, 1});
  EXPECT_EQ(out.items.size(), 4096u) << "a strip at the limit is drawn whole";
}

// A strip that keeps growing as it is dragged: 10,000 copies 10 pixels wide, of which only
// the last hundred lie on the 1080-pixel canvas.
TEST(DrawListPieces, AStripLongerThanTheLimitShowsWhereItIsOnScreen) {
  engine::Log::Clear();
  engine::DrawList out;
  engine::TextureInfo texture;
  // On the canvas the strip runs from -99100 + 100 = -99000 to 1000. The first 9,900 copies end at
  // or before x = 0, so they have to be skipped before the limit is counted; otherwise it would be
  // used up off screen and nothing would show.
  out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2::Translation({100, 500}),
                  {-99100, 0, 100000, 10}, {0, 0}, {10000, 1}, {1, 1, 1, 1});
  auto items = LeftToRight(out);
  // Copies 9,900 to 9,999 cover x = 0 to 1000. The copy before them ends exactly at 0 and is left
  // out, as touching the edge shows nothing.
  ASSERT_EQ(items.size(), 100u) << "every copy that lands on the canvas, none that cannot";
  EXPECT_FLOAT_EQ(items.front().origin.x, 0);
  EXPECT_FLOAT_EQ(items.back().origin.x, 990);
  EXPECT_FLOAT_EQ(items.back().origin.x + items.back().axisX.x, 1000) << "the strip's end";
  for (const auto& line : engine::Log::Lines())
    EXPECT_EQ(line.text.find("repeats"), std::string::npos) << "nothing was cut off";
  out.Clear();
  // Starts at x = 5000, far to the right of the 1080-pixel canvas.
  out.AddRepeated(&texture, {0, 0, 10, 10}, engine::Affine2::Translation({5000, 0}),
                  {0, 0, 100, 10}, {0, 0}, {10, 1}, {1, 1, 1, 1});
  EXPECT_TRUE(out.items.empty()) << "a strip wholly off the canvas cuts nothing";
}

TEST(DrawListPieces, NineSliceKeepsCornersAndShrinksThemWhenTooBig) {
  engine::DrawList out;
  engine::TextureInfo texture;
  // A 96-pixel picture with 40-pixel borders into a 420 x 140 rectangle.
  out.AddSliced(&texture, {0, 0, 96, 96}, {40, 40, 40, 40, 1}, engine::Affine2{}, {0, 0, 420, 140},
                {1, 1, 1, 1});
  ASSERT_EQ(out.items.size(), 9u);
  auto items = LeftToRight(out);
  EXPECT_FLOAT_EQ(items[0].axisX.x, 40);
  EXPECT_FLOAT_EQ(items[0].axisY.y, 40);
  // Source rows count from the top of the picture while canvas y grows upwards, so the bottom
  // corner is read from row 96 - 40 = 56.
  EXPECT_FLOAT_EQ(items[0].source.y, 56)
      << "the bottom-left corner comes from the picture's bottom rows";
  // Sorted by rows of three from the bottom, index 4 is the middle piece. It takes what the
  // borders leave: 420 - 80 = 340 wide and 140 - 80 = 60 high.
  EXPECT_FLOAT_EQ(items[4].axisX.x, 340) << "the centre stretches";
  EXPECT_FLOAT_EQ(items[4].axisY.y, 60);
  // 40 pixels high: the 40 + 40 borders halve, and no middle row is left.
  out.Clear();
  // The borders need 80 pixels of height and have 40, so they are scaled by 40 / 80 to 20 each.
  // The middle row would have no height and is dropped, leaving two rows of three.
  out.AddSliced(&texture, {0, 0, 96, 96}, {40, 40, 40, 40, 1}, engine::Affine2{}, {0, 0, 420, 40},
                {1, 1, 1, 1});
  ASSERT_EQ(out.items.size(), 6u);
  for (const auto& item : out.items) EXPECT_FLOAT_EQ(item.axisY.y, 20);
}

TEST_F(RenderFixture, ALineIsOneQuadPerSegmentWithItsWidth) {
  auto* line = Make("line", {1, 0, 0}).AddComponent<engine::LineRenderer>();
  // Three points make two segments, one to the right and one upwards, meeting at a corner.
  line->points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  line->width = 0.2f;
  line->useWorldSpace = false;  // through the object at x = 1
  const auto& items = Build().items;
  ASSERT_EQ(items.size(), 2u);
  // Each segment runs half a width past its ends so that the corner is closed.
  EXPECT_NEAR(items[0].origin.x, 640 - 10, 0.01);
  // One unit is 100 pixels, and half of the 20-pixel width is added at both ends: 100 + 10 + 10 =
  // 120.
  EXPECT_NEAR(items[0].axisX.x, 120, 0.01);
  // Only the thickness is checked, as the side axis may point either way across the line.
  EXPECT_NEAR(std::fabs(items[0].axisY.y), 20, 0.01);
  // The second segment goes up, so its length lies in the y part of the same axis.
  EXPECT_NEAR(items[1].axisX.y, 120, 0.01);
}

}  // namespace
}  // namespace rendertest
