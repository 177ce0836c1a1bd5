// Sprites, atlases and fonts named in files: found by name with their sizes known without a
// display, and an unknown name reported with the file, the object and the field while the
// object is made without it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/assets.h"
#include "engine/render/draw_list_builder.h"
#include "engine/render/png_size.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// Runs name lookups against a throwaway content folder that holds copies of a few real sandbox
// files, so that tests can add broken files freely. The content root, the asset store and the log
// are reached through static calls and shared by all tests, so SetUp points the root at the new
// folder and empties the other two before a test looks anything up. Tests then either call Find
// and read the reason it gives back, or write a scene file, load it and read the warnings from the
// log.
class AssetNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so tests run side by side in separate processes
    // do not delete each other's files.
    dir = fs::temp_directory_path() /
          ("pw_assets_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that stopped before TearDown leaves its folder behind, and copy_file without an
    // overwrite option fails when the target exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "sprites" / "sandbox");
    fs::create_directories(dir / "fonts");
    fs::path from = fs::path(PIECEWISE_CONTENT_DIR);
    for (const char* f :
         {"disc.png", "icons.png", "icons.atlas.json", "button.png", "button.sprite.json"})
      fs::copy_file(from / "sprites" / "sandbox" / f, dir / "sprites" / "sandbox" / f);
    fs::copy_file(from / "fonts" / "DejaVuSans.ttf", dir / "fonts" / "DejaVuSans.ttf");
    engine::Content::SetRoot(dir);
    // Assets found by an earlier test came from that test's folder. They are dropped so that
    // lookups here read this one.
    engine::Assets::Clear();
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Assets::Clear();
    fs::remove_all(dir);
  }
  // Creates or replaces a file under the content folder. The stream is a temporary, so the text is
  // flushed and the file closed before the next statement reads it. The parent folder must already
  // exist; SetUp makes the ones used here.
  void Write(const fs::path& relative, const std::string& text) {
    std::ofstream(dir / relative) << text;
  }
  // Returns the text of the warnings in the order they were logged. SetUp empties the log, so the
  // count covers this test alone.
  static std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (auto& line : engine::Log::Lines())
      if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  fs::path dir;
  // Constructed with the fixture, so it exists before SetUp sets the content root, and it lives
  // until after TearDown has removed the folder.
  engine::Runtime rt{engine::RuntimeOptions{}};
};

TEST_F(AssetNames, SpritesKnowTheirSizeFromTheFileAlone) {
  engine::Sprite disc = engine::Sprite::Find("sandbox/disc");
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc.pixelSize(), (engine::Vec2{128, 128}));
  // No disc.sprite.json is copied, so 100 is what a sprite gets without a description file. 128
  // pixels / 100 gives the 1.28 units below.
  EXPECT_FLOAT_EQ(disc.pixelsPerUnit(), 100);
  EXPECT_EQ(disc.worldSize(), (engine::Vec2{1.28f, 1.28f}));
  EXPECT_EQ(engine::Sprite::Find("sandbox/disc"), disc) << "one asset per name";
  engine::Sprite button = engine::Sprite::Find("sandbox/button");
  EXPECT_FLOAT_EQ(button.border().left, 40) << "from button.sprite.json";
}

TEST_F(AssetNames, AtlasSpritesAreCutFromOneImage) {
  engine::SpriteAtlas atlas = engine::SpriteAtlas::Find("sandbox/icons");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas.SpriteNames(), (std::vector<std::string>{"check", "knob"}));
  engine::Sprite knob = atlas.GetSprite("knob");
  // The knob starts 64 pixels from the left of the shared image and is 64 pixels square.
  EXPECT_EQ(knob.pixelRect(), (engine::Rect{64, 0, 64, 64}));
  // Both sprites must refer to the same texture: the atlas image is one asset, not one for each
  // sprite cut from it.
  EXPECT_EQ(knob.texture(), atlas.GetSprite("check").texture());
  EXPECT_FALSE(atlas.GetSprite("nope"));
  EXPECT_EQ(engine::Sprite::Find("sandbox/icons:knob"), knob) << "by its full name";
}

TEST_F(AssetNames, BadNamesAndBadFilesAreRefusedWithAReason) {
  Write("sprites/sandbox/fake.png", "not a picture at all, just text");
  // The rectangle covers the same rows as the knob but runs from x = 100 to 164, past the right
  // edge of icons.png.
  Write("sprites/sandbox/broken.atlas.json",
        R"({"image": "icons.png", "sprites": {"x": [100, 0, 64, 64]}})");
  // The reason is only a part of the expected message, so the wording around it may change without
  // breaking the test.
  struct Case {
    const char* name;
    const char* reason;
  } cases[] = {
      {"sandbox/nothing", "no image content/sprites/sandbox/nothing.png"},
      {"sandbox/fake", "is not a PNG image"},
      {"../secrets", "not a usable sprite name"},
      {"sandbox/icons:nothing", "has no sprite \"nothing\""},
      {"sandbox/broken:x", "lies outside the image"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so that a message left by the previous name cannot satisfy this
    // one.
    std::string why;
    EXPECT_FALSE(engine::Sprite::Find(c.name, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
  std::string why;
  EXPECT_FALSE(engine::Font::Find("NoSuchFont", &why));
  EXPECT_NE(why.find("content/fonts/NoSuchFont"), std::string::npos) << why;
}

TEST_F(AssetNames, PngHeaderReadingRejectsTruncatedFiles) {
  std::ifstream in(dir / "sprites/sandbox/disc.png", std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A PNG starts with 8 signature bytes, then 4 of chunk length, 4 of chunk type, 4 of width and 4
  // of height. Twenty bytes end right after the width, so the height cannot be read.
  Write("short.png", bytes.substr(0, 20));
  std::string why;
  EXPECT_FALSE(engine::ReadPngSize(dir / "short.png", &why));
  auto size = engine::ReadPngSize(dir / "sprites/sandbox/disc.png", &why);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 128);
}

// Holds three bad names, on Lost, Icon and Label, and one good sprite. The tests below rely on
// this order and on the object names, so changes here must be matched there.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera"}]},
  {"name": "Good", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sandbox/disc"}}]},
  {"name": "Lost", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sandbox/lost", "sortingOrder": 3}}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"worldCamera": {"ref": "Camera"}}}],
   "children": [
     {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"sprite": "ui:missing"}}]},
     {"name": "Label", "components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"text": "Hello", "font": "NoSuchFont", "fontSize": 40}}]}
   ]}
]})";

TEST_F(AssetNames, AnUnknownSpriteOrFontInAFileIsNamedAndTheObjectIsMadeWithoutIt) {
  Write("scenes/Level.json", kScene);
  // An empty string means the load succeeded: unknown assets are reported as warnings and do not
  // fail the scene.
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  auto warnings = Warnings();
  // Stops the test on a wrong count, because the loop below indexes three entries.
  ASSERT_EQ(warnings.size(), 3u);
  struct Expect {
    const char* object;
    const char* field;
    const char* what;
  } expected[] = {{"\"Lost\"", "field \"sprite\"", "unknown sprite \"sandbox/lost\""},
                  {"\"Canvas/Icon\"", "field \"sprite\"", "unknown sprite \"ui:missing\""},
                  {"\"Canvas/Label\"", "field \"font\"", "unknown font \"NoSuchFont\""}};
  // Warnings come in the order of the objects in the file. A child is named by its path inside the
  // scene, "Canvas/Icon", without the "Level/" that FindByPath takes.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& w = warnings[i];
    EXPECT_NE(w.find("content/scenes/Level.json"), std::string::npos) << w;
    EXPECT_NE(w.find(expected[i].object), std::string::npos) << w;
    EXPECT_NE(w.find(expected[i].field), std::string::npos) << w;
    EXPECT_NE(w.find(expected[i].what), std::string::npos) << w;
  }
  engine::World& world = rt.world();
  auto* lost = world.FindByPath("Level/Lost")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(lost, nullptr);
  // The field does not stay merely unset: it holds a sprite marked as missing.
  EXPECT_TRUE(lost->sprite.missing());
  EXPECT_EQ(lost->sortingOrder, 3) << "the rest of its fields are set";
  EXPECT_TRUE(world.FindByPath("Level/Canvas/Label")->GetComponent<engine::Text>()->font.missing());
  // Only the good sprite draws: no white box for the lost sprite, no text without its font.
  engine::DrawList list;
  engine::BuildFrame(list, {1080, 1920});
  ASSERT_EQ(list.items.size(), 1u);
  // Find returns the same asset for the same name, so the texture info can be compared directly
  // with the one in the draw list.
  EXPECT_EQ(list.items[0].texture, engine::Sprite::Find("sandbox/disc").texture().info());
}

TEST_F(AssetNames, ANameTooLongForAFileIsAnErrorNamingTheFile) {
  // Common file systems allow at most 255 bytes in one file name, so asking for this file gives an
  // error from the system, not a plain "not found".
  const std::string longName(300, 'f');
  std::string why;
  EXPECT_FALSE(engine::Font::Find(longName, &why));
  EXPECT_NE(why.find("content/fonts/" + longName + ".ttf"), std::string::npos) << why;
  EXPECT_NE(why.find("too long"), std::string::npos) << why;
  why.clear();
  // The part after the colon sends the lookup to an atlas file, so this covers a second path to
  // the disk.
  EXPECT_FALSE(engine::Sprite::Find("sandbox/" + longName + ":knob", &why));
  EXPECT_NE(why.find(longName + ".atlas.json"), std::string::npos) << why;

  // In a file, the object is made without the font and the warning names file and field.
  const std::string label = R"({"name": "Label", "components": [{"type": "RectTransform"},
      {"type": "Text", "fields": {"text": "Hi", "font": ")" +
                            longName + R"("}}]})";
  // The label is spliced in as the canvas's only child; the closing text ends the children, the
  // canvas, the object list and the file.
  Write("scenes/Level.json", R"({"objects": [{"name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" +
                                 label + "]}]}");
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("content/scenes/Level.json"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("field \"font\": unknown font"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("too long"), std::string::npos) << warnings[0];
}

TEST_F(AssetNames, AssetFieldsAreWrittenByName) {
  Write("scenes/Level.json", kScene);
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  auto* good = rt.world().FindByPath("Level/Good")->GetComponent<engine::SpriteRenderer>();
  engine::Json j;
  // Reading the field back gives the name the scene file used, so a written scene can be loaded
  // again.
  ASSERT_TRUE(engine::ReadField(*good, "sprite", j));
  EXPECT_EQ(j, "sandbox/disc");
  ASSERT_TRUE(engine::ReadField(*good, "drawMode", j));
  // The scene does not set drawMode, so this is the default, read as its word and not as a number.
  EXPECT_EQ(j, "simple");
  std::string error;
  EXPECT_TRUE(engine::WriteField(*good, "drawMode", "tiled", &error)) << error;
  EXPECT_EQ(good->drawMode, engine::SpriteDrawMode::Tiled);
  // An unknown word is refused, and the error lists the words that would be accepted.
  EXPECT_FALSE(engine::WriteField(*good, "drawMode", "wobbly", &error));
  EXPECT_NE(error.find("\"simple\", \"sliced\", \"tiled\""), std::string::npos) << error;
}

}  // namespace
}  // namespace rendertest
