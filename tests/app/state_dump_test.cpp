// The state dump: its sections in order, objects with transforms and fields (references as
// full paths), the store, the log, registered sections; and that a script with a seed is the
// same run every time.

#include "app/runner/state_dump.h"

#include <gtest/gtest.h>

#include "app/runner/headless_runner.h"
#include "app/runner/temporary_folder.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/dump_sections.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "platform/headless/silent_audio.h"
#include "tests/app/app_test_support.h"

namespace piecewise {
namespace {

using apptest::FindField;
using apptest::FindObject;
using engine::Json;

// Plays short scripts in the headless runner, or ticks a bare runtime, and inspects the JSON dump
// that results. Most tests take the fixture's scene through Shapes, adjust the options and hand
// them to Run, which returns the dump. Keys lists member names in the order the JSON holds them,
// which the checks on section and field order rely on. Registered dump sections belong to the
// process and not to a run, so a test that adds one before its run removes it afterwards.
std::vector<std::string> Keys(const Json& j) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  return keys;
}

class StateDumpTest : public ::testing::Test {
 protected:
  // Arm is moved, turned and scaled so that a child's world values differ from its local ones. The
  // two children share a name to force numbered paths, and the second is inactive. The probe's
  // reference is written as plain "Arm", which the dump must expand.
  void SetUp() override {
    content.AddScene("Shapes", std::string(R"({"objects": [)") + apptest::kCameraObject + R"(,
      {"name": "Arm", "tag": "Player", "position": [1, 2, 3], "rotation": 30, "scale": [2, 2, 1],
       "children": [
         {"name": "Hand", "position": [1, 0, 0], "rotation": 15, "scale": [0.5, 1, 1],
          "components": [{"type": "InputProbe", "enabled": false, "fields": {"buddy": {"ref": "Arm"}}}]},
         {"name": "Hand", "active": false}]}]})");
  }
  Json Run(HeadlessOptions o) {
    HeadlessRunner runner(std::move(o));
    RunStatus status = runner.Run();
    // An EXPECT, since ASSERT cannot be used in a function that returns a value. A failed run is
    // therefore reported and its dump is still returned.
    EXPECT_TRUE(status.ok()) << status.message;
    return runner.Dump();
  }
  HeadlessOptions Shapes(std::vector<std::string> lines = {R"({"frames": 1})"}) {
    HeadlessOptions o = apptest::ProbeRun(content, std::move(lines));
    // ProbeRun's options are kept except for the scene, which is switched to the one added in
    // SetUp.
    o.scene = "Shapes";
    return o;
  }

  apptest::TestContent content;
};

TEST_F(StateDumpTest, SectionsComeInTheirOrder) {
  Json dump = Run(Shapes());
  std::vector<std::string> keys = Keys(dump);
  // Only the first seven sections and the last are fixed; registered sections may stand between
  // them.
  std::vector<std::string> head(keys.begin(), keys.begin() + 7);
  EXPECT_EQ(head, (std::vector<std::string>{"frame", "time", "scenes", "objects", "store",
                                            "analytics", "sounds"}));
  EXPECT_EQ(keys.back(), "log");
  EXPECT_EQ(dump["frame"], 1);
  // One frame at 60 per second is about 0.016667 s, on both the game and the real clock.
  EXPECT_NEAR(dump["time"]["game"].get<double>(), 1.0 / 60, 1e-6);
  EXPECT_NEAR(dump["time"]["real"].get<double>(), 1.0 / 60, 1e-6);
  EXPECT_EQ(dump["scenes"],
            Json({{"loaded", {"DontDestroyOnLoad", "Shapes"}}, {"active", "Shapes"}}));
  EXPECT_TRUE(dump["sounds"].is_array());
}

TEST_F(StateDumpTest, ObjectsComeInSceneOrderWithWorldTransforms) {
  Json dump = Run(Shapes());
  std::vector<std::string> paths;
  for (const auto& o : dump["objects"]) paths.push_back(o["path"]);
  // Siblings with the same name get #0 and #1 in order, while unique names stay bare.
  EXPECT_EQ(paths, (std::vector<std::string>{"Shapes/Main Camera", "Shapes/Arm",
                                             "Shapes/Arm/Hand#0", "Shapes/Arm/Hand#1"}));
  const Json& hand = *FindObject(dump, "Shapes/Arm/Hand#0");
  EXPECT_EQ(hand["active"], true);
  EXPECT_EQ(hand["tag"], "Untagged");
  // One unit along the arm turned 30 degrees and scaled twice: (1 + 2 cos 30, 2 + 2 sin 30).
  EXPECT_NEAR(hand["position"][0].get<double>(), 1 + 2 * std::cos(30 * engine::kDegToRad), 1e-4);
  EXPECT_NEAR(hand["position"][1].get<double>(), 3.0, 1e-4);
  EXPECT_NEAR(hand["position"][2].get<double>(), 3.0, 1e-4);
  // Rotations add up along the parents: 30 + 15.
  EXPECT_NEAR(hand["rotation"].get<double>(), 45.0, 1e-4);
  // Scales multiply axis by axis: 2 x 0.5, 2 x 1 and 1 x 1.
  EXPECT_EQ(hand["scale"], Json::array({1.0, 2.0, 1.0}));
  EXPECT_EQ((*FindObject(dump, "Shapes/Arm"))["tag"], "Player");
  // An inactive object is still listed, and its missing components show as an empty array rather
  // than a missing key.
  const Json& hidden = *FindObject(dump, "Shapes/Arm/Hand#1");
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);
  EXPECT_EQ(hidden["components"], Json::array());
}

TEST_F(StateDumpTest, ComponentsShowTheirRegisteredFieldsWithReferencesAsFullPaths) {
  Json dump = Run(Shapes());
  const Json& components = (*FindObject(dump, "Shapes/Arm/Hand#0"))["components"];
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(components[0]["type"], "InputProbe");
  // A disabled component is dumped with all its fields, not left out.
  EXPECT_EQ(components[0]["enabled"], false);
  EXPECT_EQ(Keys(components[0]["fields"]),
            (std::vector<std::string>{"downs", "ups", "frames", "lastDown", "lastUp", "trail",
                                      "draw", "quitAtFrame", "buddy"}));
  // The scene says "Arm"; the dump puts the scene's name in front, so the reference matches the
  // object's own "path".
  EXPECT_EQ(components[0]["fields"]["buddy"], Json({{"ref", "Shapes/Arm"}}));
  EXPECT_EQ(*FindField(dump, "Shapes/Main Camera", "Camera", "orthographicSize"), 5.0);
}

TEST_F(StateDumpTest, TheStoreAndTheLogAreWrittenWithTheirKindsAndLevels) {
  HeadlessRunner runner(Shapes());
  ASSERT_TRUE(runner.Run().ok());
  // The store and log are changed after the run has ended, so this also shows that Dump reads the
  // state at the time of the call.
  auto& store = runner.runtime().store();
  store.SetInt("m_HintNum", 3);
  store.SetFloat("volume", 0.5);
  store.SetString("name", "ünïcode");
  engine::Log::Warning("careful");
  engine::Log::Error("broken");
  Json dump = runner.Dump();
  // The expected keys stand in name order, not in the order they were set above.
  EXPECT_EQ(dump["store"], Json({{"m_HintNum", 3}, {"name", "ünïcode"}, {"volume", 0.5}}));
  // JSON comparison treats 3 and 3.0 as equal, so the integer kind needs its own check.
  EXPECT_TRUE(dump["store"]["m_HintNum"].is_number_integer());
  Json log = dump["log"];
  ASSERT_GE(log.size(), 2u);
  // The run may have logged lines of its own before these, so only the last two are compared.
  EXPECT_EQ(log[log.size() - 2], Json({{"level", "warning"}, {"text", "careful"}}));
  EXPECT_EQ(log.back(), Json({{"level", "error"}, {"text", "broken"}}));
}

TEST_F(StateDumpTest, RegisteredSectionsAreWrittenReplaceableInPlaceAndFreeOfTheProfilePath) {
  engine::DumpSections::Add("probe.first", [] { return Json{{"n", 1}}; });
  // The function runs when the dump is built, not here, so it may ask for the current runtime
  // although none has been started yet.
  engine::DumpSections::Add("probe.second", [] {
    return Json::array(
        {engine::Runtime::Current().options().profileDir.string() + "/events.jsonl"});
  });
  // Adding a name again swaps its function but keeps its place: n must be 2, and the section still
  // comes before probe.second.
  engine::DumpSections::Add("probe.first", [] { return Json{{"n", 2}}; });
  // The name is taken, so the call answers false and the earlier function stays; otherwise the
  // section would be null below.
  EXPECT_FALSE(engine::DumpSections::AddIfMissing("probe.second", [] { return Json(); }));
  Json dump = Run(Shapes());
  // Removed before the checks, so that a failed ASSERT cannot leave the sections behind for later
  // tests.
  engine::DumpSections::Remove("probe.first");
  engine::DumpSections::Remove("probe.second");
  EXPECT_FALSE(engine::DumpSections::Has("probe.first"));

  std::vector<std::string> keys = Keys(dump);
  auto first = std::find(keys.begin(), keys.end(), "probe.first");
  auto second = std::find(keys.begin(), keys.end(), "probe.second");
  // Must hold before the next line, which steps one past this iterator.
  ASSERT_NE(first, keys.end());
  EXPECT_EQ(second, first + 1);
  EXPECT_GT(first - keys.begin(), std::find(keys.begin(), keys.end(), "sounds") - keys.begin());
  EXPECT_EQ(dump["probe.first"], Json({{"n", 2}}));
  // The run's own profile folder is named the same in every run.
  EXPECT_EQ(dump["probe.second"], Json::array({"<profile>/events.jsonl"}));
}

// Only a path that is the profile folder or lies under it is written as "<profile>": a name
// that merely begins or ends with the profile's text is left as it is.
TEST_F(StateDumpTest, OnlyPathsUnderTheProfileAreRewritten) {
  struct Case {
    std::string before, after;  // "P" stands for the profile folder's path
  };
  const std::vector<Case> cases = {
      {"P", "<profile>"},
      {"P/save.db", "<profile>/save.db"},
      {"Key-value store opened at P/save.db", "Key-value store opened at <profile>/save.db"},
      {"\"P\" and \"P/a\"", "\"<profile>\" and \"<profile>/a\""},
      {"Pb_Home", "Pb_Home"},
      {"P.bak", "P.bak"},
      {"Home_P", "Home_P"},
      {"Scene/P", "Scene/P"},
  };
  // Puts the folder's path in place of each "P". The search goes on after the inserted text, so a
  // capital P inside the path itself is not replaced again. With a folder /x/P, "P/a" becomes
  // "/x/P/a" and the search resumes at "/a".
  auto withProfile = [](std::string text, const std::string& profile) {
    for (auto at = text.find('P'); at != std::string::npos;
         at = text.find('P', at + profile.size()))
      text.replace(at, 1, profile);
    return text;
  };
  // Captures the cases and the helper by reference, which holds because the section is removed
  // before they go out of scope.
  engine::DumpSections::Add("probe.paths", [&] {
    const std::string profile = engine::Runtime::Current().options().profileDir.string();
    Json texts = Json::array();
    for (const Case& c : cases) texts.push_back(withProfile(c.before, profile));
    return texts;
  });
  std::string error;
  // A folder made here gives the test a path it knows, to build the expected texts from after the
  // run.
  TemporaryFolder profile = TemporaryFolder::Make("pf", &error);
  ASSERT_FALSE(profile.empty()) << error;
  HeadlessOptions o = Shapes();
  o.profileDir = profile.path();
  // Run takes its options by value, so o.profileDir can still be read below.
  Json dump = Run(o);
  engine::DumpSections::Remove("probe.paths");
  const std::string folder = o.profileDir.string();
  ASSERT_EQ(dump["probe.paths"].size(), cases.size());
  // The expected text goes through the same replacement, because rows that must stay unchanged
  // still hold a "P": "P.bak" has to come out as the full folder path followed by ".bak".
  // "<profile>" has no capital P and passes through untouched.
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(dump["probe.paths"][i], withProfile(cases[i].after, folder)) << cases[i].before;
}

TEST_F(StateDumpTest, TheBootSceneShowsTheManagersThatSurviveSceneLoads) {
  // No scene is named, so the run starts where the game's own content starts.
  HeadlessOptions o;
  o.contentDir = PIECEWISE_CONTENT_DIR;
  Json dump = Run(o);
  const Json* gameManager = FindField(dump, "DontDestroyOnLoad/Facade", "Facade", "GameManager");
  // Guards the dereference below and prints all objects, to show what was there instead.
  ASSERT_NE(gameManager, nullptr) << dump["objects"].dump();
  EXPECT_EQ(*gameManager, Json({{"ref", "DontDestroyOnLoad/GameManager"}}));
}

TEST_F(StateDumpTest, TheSameScriptAndSeedGiveTheSameDump) {
  const std::vector<std::string> script = {
      R"({"down": [0, 0]})", R"({"drag": {"from": [0, 0], "to": [1, 1], "frames": 3}})",
      R"({"seconds": 0.25})", R"({"click": "Probe/Target"})"};
  auto run = [&](std::uint64_t seed) {
    HeadlessOptions o = apptest::ProbeRun(content, script);
    o.seed = seed;
    return Run(o);
  };
  // Two runs share a seed and the third differs only in its seed.
  Json first = run(7), second = run(7), other = run(8);
  // Comparing the text rather than the values makes key order and number formatting count too.
  EXPECT_EQ(first.dump(), second.dump());
  EXPECT_NE(FindField(first, "Probe/Probe", "InputProbe", "draw"), nullptr);
  // Without this, the equality above would also hold if the seed were ignored.
  EXPECT_NE(*FindField(first, "Probe/Probe", "InputProbe", "draw"),
            *FindField(other, "Probe/Probe", "InputProbe", "draw"));
}

TEST_F(StateDumpTest, TheRealBootIsTheSameRunEveryTime) {
  auto run = [] {
    HeadlessOptions o;
    o.contentDir = PIECEWISE_CONTENT_DIR;
    o.frames = 30;
    HeadlessRunner runner(o);
    EXPECT_TRUE(runner.Run().ok());
    return runner.Dump();
  };
  Json first = run();
  EXPECT_EQ(first.dump(), run().dump());
  // The fresh profile folder of each run is not what makes two runs differ.
  EXPECT_NE(first["log"].dump().find("<profile>"), std::string::npos);
}

// A windowed run lists its sound requests as a headless one does, even in a process where
// no headless run ever registered anything.
TEST(StateDumpSounds, AWindowedRunListsEveryPlayRequest) {
  // Headless runs earlier in this process may have left the section registered, which would hide a
  // windowed run that fails to register it.
  engine::DumpSections::Remove("sounds");
  engine::RuntimeOptions windowed;
  windowed.headless = false;
  engine::Runtime rt{windowed};
  // Set before Play is called, so the request goes to a silent output and needs no sound device.
  rt.SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  rt.world().CreateObject("Effect").AddComponent<engine::AudioSource>()->Play();
  rt.Tick(1.0f / 60);
  // There is no runner here, so the dump is built straight from the runtime.
  Json sounds = BuildStateDump(rt)["sounds"];
  ASSERT_EQ(sounds.size(), 1u) << sounds.dump();
  EXPECT_EQ(sounds[0]["request"], "play");
  // No scene was loaded; an object created directly in the world is listed under "Untitled".
  EXPECT_EQ(sounds[0]["source"], "Untitled/Effect");
}

}  // namespace
}  // namespace piecewise
