// The two single-instance bases: the stand-by instance, duplicates, searches, and a clean
// slate for every run.

#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "game/core/mono_singleton.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

// Checks two bases for components that should exist once, using a small probe class for each.
// MonoSingleton makes a stand-by object when none is found and destroys duplicates, while
// Singleton only searches and leaves a second one alive. The tests count Init calls, log lines and
// components in the world to see what each lookup has done. Every run has its own runtime, but the
// log and the Init counter are static, so they are reset by hand before counting.
class ProbeManager : public MonoSingleton<ProbeManager> {
 public:
  void Init() override { ++inits; }
  // Static, so it counts Init calls over all instances and across runs.
  static inline int inits = 0;
};
ENGINE_REGISTER_COMPONENT(ProbeManager)

class ProbeService : public Singleton<ProbeService> {};
ENGINE_REGISTER_COMPONENT(ProbeService)

int CountLines(engine::LogLevel level, const std::string& text) {
  // Counts lines whose whole text matches, so the expected messages must be given in full.
  int n = 0;
  for (const auto& line : engine::Log::Lines())
    if (line.level == level && line.text == text) ++n;
  return n;
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime below is built before SetUp runs, so this also drops what its start has logged.
    engine::Log::Clear();
    ProbeManager::inits = 0;
  }
  // Declared before world, which is a reference into it.
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
};

TEST_F(SingletonTest, InstanceWithoutAnyMakesOneStandByObjectAndWarnsOnce) {
  ProbeManager* first = ProbeManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Temp Instance of ProbeManager");
  EXPECT_TRUE(ProbeManager::isTemporaryInstance);
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(CountLines(engine::LogLevel::Warning,
                       "No instance of ProbeManager, a temporary one is created."),
            1);
  // Three lookups still leave a single component: the later ones return the first stand-by.
  EXPECT_EQ(world.FindObjectsOfType<ProbeManager>().size(), 1u);
  EXPECT_EQ(ProbeManager::inits, 1);
}

TEST_F(SingletonTest, InstanceFindsThePlacedComponentWithoutStandBy) {
  auto* placed = world.CreateObject("Placed").AddComponent<ProbeManager>();
  EXPECT_EQ(ProbeManager::Instance(), placed);
  EXPECT_FALSE(ProbeManager::isTemporaryInstance);
  EXPECT_EQ(ProbeManager::inits, 1);
}

TEST_F(SingletonTest, DuplicateInALaterSceneDestroysItselfAtOnce) {
  store_test::TempDir content;
  std::filesystem::create_directories(content.path() / "scenes");
  // The temporary stream closes at the end of this statement, so the scene file is fully written
  // before it is loaded.
  std::ofstream(content.path() / "scenes" / "Later.json")
      << R"({"objects": [{"name": "Copy", "components": [{"type": "ProbeManager"}]}]})";
  engine::Content::SetRoot(content.path());

  auto& keeper = world.CreateObject("Keeper");
  auto* first = keeper.AddComponent<ProbeManager>();
  // Keeps the first instance alive through the load, so that the copy in the new scene meets it as
  // a duplicate.
  world.MarkSurviveSceneLoads(keeper);
  ASSERT_EQ(engine::SceneLoader::Current().LoadNow("Later"), "");

  engine::GameObject* copy = world.FindByPath("Later/Copy");
  ASSERT_NE(copy, nullptr);
  // Only the component goes; the object that carried it is still found in the scene.
  EXPECT_EQ(copy->GetComponent<ProbeManager>(), nullptr)
      << "destroyed during its own creation step";
  EXPECT_EQ(CountLines(engine::LogLevel::Error,
                       "Another instance of ProbeManager is already exist! Destroying self..."),
            1);
  EXPECT_EQ(ProbeManager::Instance(), first);
  EXPECT_EQ(ProbeManager::inits, 1) << "Init runs once per type";
}

TEST(SingletonRunTest, RegistrationAndInitStartOverInTheNextRun) {
  engine::Log::Clear();
  ProbeManager::inits = 0;
  for (int run = 0; run < 2; ++run) {
    engine::Runtime rt{engine::RuntimeOptions{}};
    // In the second pass this would be true if the flag set by the first run's stand-by had
    // survived.
    EXPECT_FALSE(ProbeManager::isTemporaryInstance) << "run " << run;
    ProbeManager* made = ProbeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(rt.world().FindObjectsOfType<ProbeManager>().size(), 1u);
  }
  EXPECT_EQ(CountLines(engine::LogLevel::Warning,
                       "No instance of ProbeManager, a temporary one is created."),
            2);
  // One Init for each run: the counter is set to 0 once before the loop, so two stand-bys give 2.
  EXPECT_EQ(ProbeManager::inits, 2);
}

TEST_F(SingletonTest, SecondLightSingletonStaysAliveAndUnregistered) {
  auto* first = world.CreateObject("First").AddComponent<ProbeService>();
  auto* second = world.CreateObject("Second").AddComponent<ProbeService>();
  EXPECT_EQ(ProbeService::Instance(), first);
  EXPECT_FALSE(second->IsDestroyed());

  // The second component was never the registered one, so its end must not clear the registration
  // of the first.
  world.Destroy(*second, /*immediate=*/true);
  EXPECT_TRUE(ProbeService::HasInstance());
  EXPECT_EQ(ProbeService::Instance(), first);

  world.Destroy(*first, /*immediate=*/true);
  EXPECT_FALSE(ProbeService::HasInstance());
  EXPECT_EQ(ProbeService::Instance(), nullptr) << "nothing is made and nothing found";
}

TEST_F(SingletonTest, LightSingletonFindsAComponentOnAnInactiveChild) {
  // A root whose child has no such component comes first, so the search has to move on to the next
  // root.
  auto& emptyRoot = world.CreateObject("Empty");
  world.CreateObject("Child", &emptyRoot);
  auto& root = world.CreateObject("Root");
  auto& hidden = world.CreateObject("Hidden", &root);
  // Switched off before the component is added, so that it doesn't wake and register itself.
  hidden.SetActive(false);
  auto* sleeping = hidden.AddComponent<ProbeService>();
  auto& laterRoot = world.CreateObject("Later");
  world.CreateObject("AlsoHidden", &laterRoot).SetActive(false);
  // A second match under a later root, there to show which of the two the search returns.
  laterRoot.GetChild(0)->AddComponent<ProbeService>();

  EXPECT_FALSE(ProbeService::HasInstance()) << "an inactive component never woke up to register";
  EXPECT_EQ(ProbeService::FindObjectOfTypeInScene(), sleeping)
      << "roots are searched in scene order";
  // With nothing registered, Instance falls back on the search and keeps what it finds, which is
  // why HasInstance is true afterwards.
  EXPECT_EQ(ProbeService::Instance(), sleeping);
  EXPECT_TRUE(ProbeService::HasInstance());
}

}  // namespace
}  // namespace piecewise
