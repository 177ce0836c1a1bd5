/*
 * Lays out a throwaway content folder and launches the boot scene over it, so that tests can
 * follow which level gets loaded. A LevelContent fills the folder first; a LevelRun then points
 * the global content root at it, starts a runtime and loads Boot. From there the test drives
 * frames and reads the active scene, the progress and the analytics events. The root is shared by
 * the whole process, so the content has to outlive the run, and two runs should not overlap.
 */
#include "tests/levels/level_scenario.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "engine/audio/audio_output.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/template_library.h"
#include "engine/services/analytics_sink.h"
#include "game/core/facade.h"
#include "game/core/game_manager.h"
#include "platform/headless/silent_audio.h"
#include "tests/core/pool_templates.h"

namespace leveltest {

std::vector<std::string> ChapterOneNames(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    // "One_", an int of up to ten digits and the terminator fit in 16 bytes; 7 gives "One_007".
    char name[16];
    std::snprintf(name, sizeof name, "One_%03d", i);
    names.emplace_back(name);
  }
  return names;
}

engine::Json TinyPlan() {
  engine::Json plan;
  plan["ListSceneChapter01"] = ChapterOneNames(150);
  plan["InterleaveScenes"] = {"Bonus_A", "Bonus_B"};
  engine::Json two = engine::Json::array();
  // Entries are bucket numbers, not scene names: i = 0 to 3 gives 1 to 4, i = 4 starts again at 1,
  // and the last, i = 29, gives 2.
  for (int i = 0; i < 30; ++i) two.push_back(i % 4 + 1);
  plan["ListSceneChapter02"] = two;
  plan["Chapter02Easy"] = {"Two_Easy_A", "Two_Easy_B"};
  plan["Chapter02Medium"] = {"Two_Medium_A", "Two_Medium_B"};
  plan["Chapter02Middle"] = {"Two_Middle_A"};
  plan["Chapter02Hard"] = {"Two_Hard_A"};
  engine::Json three = engine::Json::array();
  for (int i = 0; i < 10; ++i) three.push_back(i % 5 + 1);
  plan["ListSceneChapter03"] = three;
  plan["Chapter03Easy"] = {"Three_Easy_A"};
  plan["Chapter03Medium"] = {"Three_Medium_A"};
  plan["Chapter03Middle"] = {"Three_Middle_A"};
  plan["Chapter03Hard"] = {"Three_Hard_A"};
  plan["Chapter03SuperHard"] = {"Three_SuperHard_A"};
  return plan;
}

LevelContent::LevelContent(const engine::Json& plan) {
  const fs::path real = PIECEWISE_CONTENT_DIR;
  // A real directory, not a link like the ones below, because WriteScene and RemoveScene change
  // files in it and must not reach the shipped scenes.
  fs::create_directories(root() / "scenes");
  fs::copy_file(real / "scenes" / "Boot.json", root() / "scenes" / "Boot.json");
  fs::create_directory_symlink(real / "sounds", root() / "sounds");
  fs::create_directory_symlink(real / "sprites", root() / "sprites");
  // The shipped service settings, so the ad manager of the boot scene finds its ad units.
  fs::create_directory_symlink(real / "config", root() / "config");
  piecewise::testing_support::LinkPoolTemplates(root());
  WritePlan(plan);
}

// May be called again to replace the plan; scenes written for an earlier plan stay in the folder.
void LevelContent::WritePlan(const engine::Json& plan) {
  fs::create_directories(root() / "levels");
  std::ofstream(root() / "levels" / "chapters.json") << plan.dump(1);
  std::set<std::string> names;
  // Strings are scene names and get a file; the numbers of the chapter 2 and 3 lists are skipped.
  for (const auto& [key, value] : plan.items())
    if (value.is_array())
      for (const auto& item : value)
        if (item.is_string()) names.insert(item.get<std::string>());
  for (const std::string& name : names) WriteScene(name);
}

void LevelContent::WriteScene(const std::string& name) {
  std::ofstream(root() / "scenes" / (name + ".json"))
      << engine::Json{{"objects", {{{"name", name}}}}}.dump();
}

void LevelContent::RemoveScene(const std::string& name) {
  fs::remove(root() / "scenes" / (name + ".json"));
}

LevelRun::LevelRun(const LevelContent& content, const fs::path& profile) {
  // The root must be set before Boot loads, since scenes are looked up under it.
  engine::Content::SetRoot(content.root());
  engine::TemplateLibrary::ClearCache();
  engine::RuntimeOptions options;
  options.profileDir = profile;
  runtime_ = std::make_unique<engine::Runtime>(options);
  runtime_->SetService<engine::AudioOutput>(platform::CreateSilentAudioOutput());
  std::string error = engine::SceneLoader::Current().LoadNow("Boot");
  // An EXPECT, because a fatal ASSERT returns from its function and so cannot be used in a
  // constructor.
  EXPECT_EQ(error, "");
}

LevelRun::~LevelRun() {
  // Reset by hand so the runtime shuts down while the root still points at the test's folder; as a
  // member it would go only after this body.
  runtime_.reset();
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
}

void LevelRun::Frames(int n) {
  for (int i = 0; i < n; ++i) runtime_->Tick();
}

// Reaching the limit is not reported as a failure, so callers check the scene themselves.
void LevelRun::Settle(int limit) {
  // A load that fails is replaced within the same frame, so the loader is busy again.
  for (int i = 0; i < limit; ++i) {
    runtime_->Tick();
    if (!runtime_->loader().busy()) return;
  }
}

piecewise::LevelManager& LevelRun::levels() {
  piecewise::GameManager* game = piecewise::GameManager::Instance();
  EXPECT_TRUE(game && game->LevelManager);
  return *game->LevelManager;
}

piecewise::PlayerData& LevelRun::progress() {
  return *piecewise::Facade::Instance()->PlayerData;
}

std::string LevelRun::ActiveScene() const {
  engine::Scene* scene = runtime_->world().activeScene();
  return scene ? scene->name() : std::string();
}

std::vector<std::string> LevelRun::Events() const {
  std::vector<std::string> names;
  // Without a sink the list is simply empty.
  if (engine::AnalyticsSink* sink = engine::AnalyticsSink::Existing())
    for (const engine::AnalyticsEvent& e : sink->Events()) names.push_back(e.name);
  return names;
}

// Both fragments must occur in the same line, in either order, at exactly this level.
bool Logged(engine::LogLevel level, const std::string& a, const std::string& b) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos)
      return true;
  return false;
}

}  // namespace leveltest
