#pragma once
// A headless run booted from a boot scene of its own (camera, progress store, game and
// level managers, the sounds of the puzzles), into which level scenes written by the test
// are loaded the way the game loads them. The camera shows 100 reference pixels per world
// unit, centred on the origin; the pointer is driven frame by frame in world coordinates.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/game_object.h"
#include "platform/headless/silent_audio_output.h"
#include "tests/store/store_test_support.h"

namespace minigametest {

using engine::Json;
using engine::Vec2;
using engine::Vec3;

class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture();
  ~LevelFixture() override;

  // content/scenes/<name>.json of this test.
  void WriteScene(const std::string& name, const Json& scene);
  // Loads the scene as a level is loaded (asynchronously) and waits for it.
  void LoadLevel(const std::string& name);

  // One frame with the pointer at a world point.
  void Frame(Vec2 world, bool held);
  void Press(Vec2 world) { Frame(world, true); }
  void Release(Vec2 world) { Frame(world, false); }
  // Presses at `from`, moves there in `steps` held frames, releases at `to`.
  void Drag(Vec2 from, Vec2 to, int steps = 6);
  // Frames with the pointer left as it is.
  void Wait(float seconds);

  engine::GameObject& Object(const std::string& name);
  template <class T>
  T& Get(const std::string& object) {
    T* c = Object(object).GetComponent<T>();
    if (!c) ADD_FAILURE() << object << " has no such component";
    return *c;
  }

  // Clip names of the sound requests made since the last call.
  std::vector<std::string> TakeSounds();
  // Names of the analytics events logged in this run.
  std::vector<std::string> AnalyticsEvents() const;
  // Whether a log line at that level contains the fragment.
  static bool Logged(engine::LogLevel level, const std::string& fragment);

  engine::Runtime rt{engine::RuntimeOptions{}};
  std::shared_ptr<platform::SilentAudioOutput> audio =
      std::make_shared<platform::SilentAudioOutput>();
  store_test::TempDir content;

 private:
  Vec2 pointer_{};
  bool held_ = false;
  std::size_t soundsSeen_ = 0;
};

// A compact description of a torn-paper level.
struct PiecePlan {
  std::string name;
  Vec3 at;  // scattered pose
  float rotation = 0;
  Vec3 home;  // right pose (InitPos, InitRotation)
  float homeRotation = 0;
  int distanceCheck = 7;
};

struct PaperLevel {
  std::vector<PiecePlan> pieces;
  std::vector<std::string> hintOrder;  // ListTarget by piece name; empty: the pieces in order
  Vec2 bottom{-4, -6};
  Vec2 top{4, 6};
  bool highlight = false;    // a decoration "Frame" in HightLightList
  int tutorialTouches = -1;  // countTouchDestroy of a "Tutorial" overlay; below 0: none
};

// The level scene as the level tool lays it out (see game/minigames/torn_paper/minigame01.h).
Json PaperLevelScene(const PaperLevel& level);

}  // namespace minigametest
