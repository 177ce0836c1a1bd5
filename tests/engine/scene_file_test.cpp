// Scene and template files: building objects, references, layers, refusing bad files as a
// whole, and asynchronous loads that replace the level scene.

#include "engine/scene/scene_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/template_library.h"
#include "tests/engine/test_components.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::World;

// Gives each test a content folder of its own under the system's temporary directory, with empty
// scene and template folders that the test fills through Write.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps folders apart. For a parameterised test it contains a slash, as in
    // "IsRefusedAsAWholeWithTheFileAndThePlace/Malformed", so the path gains a level, which
    // create_directories makes as well.
    dir = fs::temp_directory_path() / ("pw_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    engine::Content::SetRoot(dir);
    // The cache is static and so outlives the fixture. It is emptied at both ends so that no
    // template read from one test's folder is handed to another test.
    engine::TemplateLibrary::ClearCache();
    // The journal is shared by the whole program, and several tests here compare all of it.
    Journal().clear();
  }
  void TearDown() override {
    engine::TemplateLibrary::ClearCache();
    fs::remove_all(dir);
  }
  // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
  // the file closed before a load opens it.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

  fs::path dir;
  engine::Runtime rt{engine::RuntimeOptions{}};
};

// Two siblings share the name "Piece", so references pick one by index: "#0" is the active one,
// "#1" the inactive one. The first piece points at the second, which comes later in the file.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Board", "position": [1, 2], "children": [
    {"name": "Piece", "components": [{"type": "Recorder", "fields": {"label": "p0", "target": {"ref": "Board/Piece#1"}}}]},
    {"name": "Piece", "active": false, "components": [{"type": "Recorder", "fields": {"label": "p1", "count": 3}}]}
  ]},
  {"name": "Controller", "components": [{"type": "Recorder", "fields": {
     "label": "ctl", "speed": 1.5, "friends": [{"ref": "Board/Piece#0"}, {"ref": "Board/Piece#1"}]}}]}
]})";

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferencesBeforeWakingAnything) {
  Write("scenes/Level.json", kLevel);
  // LoadNow returns the error message, and an empty one means success. Comparing with "" makes a
  // failure print its reason.
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  World& world = rt.world();
  auto* ctl = world.FindByPath("Level/Controller")->GetComponent<Recorder>();
  ASSERT_NE(ctl, nullptr);
  EXPECT_FLOAT_EQ(ctl->speed, 1.5f);
  ASSERT_EQ(ctl->friends.size(), 2u);
  EXPECT_EQ(ctl->friends[1]->count, 3);
  // A reference forward in the file. It can only be filled in once all the objects exist, so a
  // loader that resolved references while building would fail here.
  EXPECT_EQ(ctl->friends[0]->target.get(), world.FindByPath("Level/Board/Piece#1"));
  EXPECT_EQ(world.activeScene()->name(), "Level");
  // Awake sees its fields already set; the inactive piece sleeps.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p0:Awake", "p0:OnEnable", "ctl:Awake", "ctl:OnEnable"}));
}

// One file that must be refused. A null text means that no file is written at all, which makes the
// "cannot open" case.
struct BadFile {
  // GoogleTest finds this by argument-dependent lookup and shows the case's name in its output
  // instead of the struct's contents.
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* text;
  const char* expected;  // part of the message
};

// About 200 KB of nesting in a field's value: far past what any walk over it survives.
const std::string kDeepValue =
    R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"label":)" +
    std::string(100000, '[') + std::string(100000, ']') + "}}]}]}";

// Adds the parameter through the interface class because SceneFileTest is already a test fixture;
// TestWithParam would bring in a second Test base.
class BadSceneFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSceneFileTest, IsRefusedAsAWholeWithTheFileAndThePlace) {
  if (GetParam().text) Write("scenes/Bad.json", GetParam().text);
  std::string error = engine::SceneLoader::Current().LoadNow("Bad");
  EXPECT_NE(error.find("content/scenes/Bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  // Together with the empty journal and the count below, this shows three things: no scene is
  // left, no hook ran, and no object remains anywhere in the world.
  EXPECT_EQ(rt.world().FindScene("Bad"), nullptr);
  EXPECT_TRUE(Journal().empty()) << "nothing half-made may run";
  // Counts over the whole world, not just one scene, so an object built and then left outside the
  // refused scene would be noticed. A new runtime holds none, hence the zero.
  int objects = 0;
  rt.world().ForEachObject([&](engine::GameObject&) { ++objects; });
  EXPECT_EQ(objects, 0);
}

// Most cases expect the JSON pointer of the faulty value; those that fail while parsing expect a
// line or column. In WrongValue the first object is good and the second bad, so a loader that
// built as it read would leave "A" behind. In NestedTooDeep, 75 characters with 6 brackets open
// precede the run of '[': 122 more reach depth 128, and the next, at column 75 + 123 = 198, is one
// too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFileTest,
    ::testing::Values(
        BadFile{"Malformed", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2"},
        BadFile{"NoObjects", "{\"things\": []}", "/objects"},
        BadFile{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                "/objects/0/components/0/type"},
        BadFile{
            "UnknownField",
            R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"nope":1}}]}]})",
            "/objects/0/components/0/fields/nope"},
        BadFile{
            "WrongValue",
            R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"label":"ok"}}]},
                               {"name":"B","components":[{"type":"Recorder","fields":{"count":"three"}}]}]})",
            "/objects/1/components/0/fields/count"},
        BadFile{
            "DanglingRef",
            R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"target":{"ref":"Nope"}}}]}]})",
            "no object \"Nope\""},
        BadFile{"UnknownLayer",
                R"({"objects":[{"name":"A","children":[{"name":"B","layer":"Front"}]}]})",
                "/objects/0/children/0/layer: no rendering layer is called \"Front\""},
        BadFile{"LayerOutOfRange", R"({"objects":[{"name":"A","layer":32}]})",
                "/objects/0/layer: there is no layer 32"},
        BadFile{
            "UnknownLayerInAMask",
            R"({"objects":[{"name":"A","components":[{"type":"Camera","fields":{"cullingMask":["UI","Front"]}}]}]})",
            "/objects/0/components/0/fields/cullingMask/1"},
        BadFile{"Missing", nullptr, "cannot open"},
        BadFile{"NumberNoDoubleHolds",
                "{\"objects\": [\n  {\"name\": \"A\", \"rotation\": 1e400}]}", "at line 2, column"},
        BadFile{"NestedTooDeep", kDeepValue.c_str(),
                "at line 1, column 198: nested more than 128 deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, RefusedLoadLeavesTheCurrentSceneInPlace) {
  Write("scenes/Level.json", kLevel);
  // A fraction for an integer field is refused, not rounded, which makes this file a bad one.
  Write("scenes/Bad.json", R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"count":1.5}}]}]})");
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  // The request itself reports nothing. The failure shows on the operation after the next tick,
  // and by then the old scene must not have been taken down: the new file has to prove good first.
  auto op = engine::SceneLoader::Current().LoadAsync("Bad");
  rt.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(rt.world().FindByPath("Level/Controller"), nullptr);
  EXPECT_EQ(rt.world().activeScene()->name(), "Level");
}

TEST_F(SceneFileTest, AsyncLoadCompletesOnALaterFrameAndReplacesAllButSurvivors) {
  Write("scenes/Level.json", kLevel);
  Write("scenes/Next.json", R"({"objects":[{"name":"N","components":[{"type":"Recorder"}]}]})");
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  auto& keeper = *rt.world().FindByPath("Level/Controller");
  // Moves the controller into the scene of survivors, which is why it is later found under
  // "DontDestroyOnLoad" and not under "Level".
  rt.world().MarkSurviveSceneLoads(keeper);

  auto op = engine::SceneLoader::Current().LoadAsync("Next");
  int callbacks = 0;
  // Runs inside the tick that completes the load, when the new scene can already be reached
  // through the operation. The counter is captured by reference, which works because it is still
  // in scope during that tick.
  op->OnCompleted([&](engine::SceneLoadOperation& done) {
    ++callbacks;
    EXPECT_EQ(done.scene()->name(), "Next");
  });
  EXPECT_FALSE(op->isDone()) << "never complete on the frame of the request";
  rt.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(rt.world().FindScene("Level"), nullptr);
  EXPECT_NE(rt.world().FindByPath("Next/N"), nullptr);
  EXPECT_NE(rt.world().FindByPath("DontDestroyOnLoad/Controller"), nullptr);
  EXPECT_EQ(rt.world().activeScene()->name(), "Next");
}

TEST_F(SceneFileTest, TemplatesInstantiateAsCopiesAndNestInScenes) {
  // The reference is written with the template's own root name, "Card/Face", although both copies
  // in the scene are renamed.
  Write("templates/Card.json", R"({"objects":[{"name":"Card","children":[{"name":"Face"}],
      "components":[{"type":"Recorder","fields":{"label":"card","target":{"ref":"Card/Face"}}}]}]})");
  Write("scenes/Table.json", R"({"objects":[{"template":"Card","name":"Left"},{"template":"Card","name":"Right"}]})");
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Table"), "");
  auto* left = rt.world().FindByPath("Table/Left")->GetComponent<Recorder>();
  auto* right = rt.world().FindByPath("Table/Right")->GetComponent<Recorder>();
  ASSERT_TRUE(left && right);
  // Each copy's reference leads to its own Face. Looking up "Card/Face" in the finished scene
  // would find nothing, since the roots are called "Left" and "Right" there.
  EXPECT_EQ(left->target.get(), rt.world().FindByPath("Table/Left/Face"));
  EXPECT_EQ(right->target.get(), rt.world().FindByPath("Table/Right/Face"));

  // Instantiated from code, with no scene file around it, the copy goes to the active scene and
  // its root comes back in the result.
  auto copy = engine::TemplateLibrary::Instantiate("Card");
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy.root->scene(), rt.world().activeScene());
  EXPECT_FALSE(engine::TemplateLibrary::Instantiate("../scenes/Table").ok()) << "names cannot leave their folder";
  EXPECT_FALSE(engine::TemplateLibrary::Instantiate("Nope").ok());
  const std::string tooLong(300, 't');
  // Must answer false and not throw, although the file system reports an error for such a name
  // instead of a plain "not found".
  EXPECT_FALSE(engine::TemplateLibrary::Exists(tooLong)) << "longer than a file name may be";
  auto refused = engine::TemplateLibrary::Instantiate(tooLong);
  EXPECT_NE(refused.error.find("templates/" + tooLong +
                               ".json: cannot open the file (File name too long)"),
            std::string::npos)
      << refused.error;
}

TEST_F(SceneFileTest, ATemplateThatCannotBeReadIsNamedWhereverItIsUsed) {
  // 1e400 lies beyond the largest double, about 1.8e308, so the parser reports an overflow.
  Write("templates/Huge.json", R"({"objects":[{"name":"H","scale":[1e400, 1]}]})");
  Write("templates/Deep.json", "{\"objects\":\n" + std::string(100000, '[') + "\n]}");
  for (const char* name : {"Huge", "Deep"}) {
    SCOPED_TRACE(name);
    // The scene itself is well formed; the only fault is in the template it names. The error must
    // therefore give the template's path and not the scene's.
    Write("scenes/Table.json",
          std::string(R"({"objects":[{"template":")") + name + R"(","name":"T"}]})");
    engine::TemplateLibrary::ClearCache();
    const std::string error = engine::SceneLoader::Current().LoadNow("Table");
    EXPECT_NE(error.find("content/templates/" + std::string(name) + ".json at line "),
              std::string::npos)
        << error;
    EXPECT_EQ(rt.world().FindScene("Table"), nullptr);
    // The cache is not cleared between the two uses, so a template that failed once must fail
    // again, with its reason, when it is asked for directly.
    auto direct = engine::TemplateLibrary::Instantiate(name);
    EXPECT_FALSE(direct.ok());
    EXPECT_NE(
        direct.error.find(name == std::string("Deep") ? "nested more than" : "number overflow"),
        std::string::npos)
        << direct.error;
  }
}

TEST_F(SceneFileTest, SavedObjectsLoadBackTheSame) {
  Write("scenes/Level.json", kLevel);
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Level"), "");
  // Saves from the roots down. The references must not carry the name "Level", since the same text
  // is loaded next as a scene called "Copy" and has to resolve there.
  engine::Json saved = engine::SaveObjects(rt.world().activeScene()->GetRootGameObjects());
  Write("scenes/Copy.json", saved.dump(2));
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Copy"), "");
  auto* ctl = rt.world().FindByPath("Copy/Controller")->GetComponent<Recorder>();
  ASSERT_EQ(ctl->friends.size(), 2u);
  EXPECT_EQ(ctl->friends[1]->count, 3);
  // The index in "Piece#1" depends on the order of siblings, so finding the inactive piece under
  // it also shows that the order and the active flag survived.
  EXPECT_FALSE(rt.world().FindByPath("Copy/Board/Piece#1")->activeSelf());
  EXPECT_FLOAT_EQ(rt.world().FindByPath("Copy/Board")->position().y, 2);
}

TEST_F(SceneFileTest, LayersAndCullingMasksByNameOrNumberLoadAndSaveBack) {
  // Layers and masks are given both ways. A number inside the mask's list is a layer, so 9 means
  // bit 9, while a bare number is the whole mask: 6 is binary 110, layers 1 and 2.
  Write("scenes/Layers.json", R"({"objects":[
    {"name": "Plain"},
    {"name": "Board", "layer": "Pieces", "children": [{"name": "Tile", "layer": 7}]},
    {"name": "Eye", "components": [
      {"type": "Camera", "fields": {"cullingMask": ["Default", "UI", 9]}}]},
    {"name": "Bits", "components": [{"type": "Camera", "fields": {"cullingMask": 6}}]}]})");
  Write("templates/Chip.json", R"({"objects":[{"name":"Chip","layer":"Effects"}]})");
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Layers"), "");
  World& world = rt.world();
  auto layerOf = [&](const std::string& path) { return world.FindByPath(path)->layer(); };
  EXPECT_EQ(layerOf("Layers/Plain"), 0);
  EXPECT_EQ(layerOf("Layers/Board"), 2);
  EXPECT_EQ(layerOf("Layers/Board/Tile"), 7);
  // The names supply two bits and With(9) adds the third, matching the mixed list in the file.
  EXPECT_EQ(world.FindByPath("Layers/Eye")->GetComponent<engine::Camera>()->cullingMask,
            engine::LayerMask::GetMask({"Default", "UI"}).With(9));
  EXPECT_EQ(world.FindByPath("Layers/Bits")->GetComponent<engine::Camera>()->cullingMask.value, 6u);
  EXPECT_EQ(engine::TemplateLibrary::Instantiate("Chip").root->layer(), 3);

  engine::Json saved = engine::SaveObjects(world.FindScene("Layers")->GetRootGameObjects());
  EXPECT_FALSE(saved["objects"][0].contains("layer")) << "the default layer is left out";
  EXPECT_EQ(saved["objects"][1]["layer"], "Pieces");
  // Saved as a number, while layer 2 above is saved as "Pieces": a layer is written by name where
  // it has one.
  EXPECT_EQ(saved["objects"][1]["children"][0]["layer"], 7);
  EXPECT_EQ(saved["objects"][2]["components"][0]["fields"]["cullingMask"],
            engine::Json::parse(R"(["Default", "UI", 9])"));
  // Loads the saved text once more, so what is written must also be readable, with the mixture of
  // names and numbers intact.
  Write("scenes/Copy.json", saved.dump(2));
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Copy"), "");
  EXPECT_EQ(layerOf("Copy/Board/Tile"), 7);
  EXPECT_EQ(world.FindByPath("Copy/Eye")->GetComponent<engine::Camera>()->cullingMask,
            engine::LayerMask::GetMask({"Default", "UI"}).With(9));
}

}  // namespace
}  // namespace enginetest
