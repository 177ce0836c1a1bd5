#pragma once
// Runs of the real boot scene over a content folder of our own: the real Boot.json and
// sounds, a chapter plan of the test's choosing, and a tiny scene file for every level the
// plan names (one object named after the scene), so that which level is playing can be
// read off the active scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/services/analytics_event.h"
#include "game/levels/level_manager.h"
#include "game/persistence/player_data.h"
#include "tests/store/store_test_support.h"

namespace leveltest {

namespace fs = std::filesystem;

// "One_000" .. : n chapter-1 scenes.
std::vector<std::string> ChapterOneNames(int n);

// A plan that names scenes by where they belong: 150 chapter-1 scenes "One_NNN", bonus
// scenes "Bonus_A" and "Bonus_B", chapter 2 buckets "Two_Easy_*", "Two_Medium_*",
// "Two_Middle_*", "Two_Hard_*" behind a plan of 30 levels cycling 1, 2, 3, 4, and chapter 3
// buckets "Three_<bucket>_*" behind a plan of 10 levels cycling 1 to 5.
engine::Json TinyPlan();

// A content folder; removed with the test.
class LevelContent {
 public:
  // Writes the plan and a scene for every name in it.
  explicit LevelContent(const engine::Json& plan = TinyPlan());
  const fs::path& root() const { return dir_.path(); }
  void WritePlan(const engine::Json& plan);
  void WriteScene(const std::string& name);
  void RemoveScene(const std::string& name);

 private:
  store_test::TempDir dir_;
};

// One launch of the game over the content: the boot scene is loaded, no frame has run.
class LevelRun {
 public:
  explicit LevelRun(const LevelContent& content, const fs::path& profile = {});
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  void Frames(int n);
  // The first frame asks for the stored chapter-1 level; the next one finishes its load.
  void StartGame() { Frames(2); }
  // Runs at least one frame, and more until no scene load is under way (at most `limit`).
  void Settle(int limit = 60);

  piecewise::LevelManager& levels();
  piecewise::PlayerData& progress();
  std::string ActiveScene() const;
  // Names of the analytics events of this launch.
  std::vector<std::string> Events() const;

  engine::Runtime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
};

bool Logged(engine::LogLevel level, const std::string& a, const std::string& b = {});

}  // namespace leveltest
