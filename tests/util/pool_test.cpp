// The pools: copy naming, preload and spawn order, destroyed copies and containers, the
// name-keyed pool and the named-template controller.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "game/util/create_controller.h"
#include "game/util/object_pooling.h"
#include "game/util/pool_identify.h"
#include "game/util/smart_pool.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

using Core::Pool::Pool;
using Core::Pool::PoolIdentify;
using Core::Pool::SmartPool;

// Beats once a frame from a routine that every enable starts, as pooled effects do.
class Pulse : public engine::Component {
 public:
  // Every activation starts a new routine, so a copy that is spawned again depends on its earlier
  // routine having ended. Two running side by side would raise beats by two a frame.
  void OnEnable() override { StartRoutine(Beat()); }
  int beats = 0;

 private:
  engine::Routine Beat() {
    for (;;) {
      // The wait comes before the count, so enabling alone counts nothing and two ticks later
      // beats is 2.
      co_await engine::NextFrame{};
      ++beats;
    }
  }
};
ENGINE_REGISTER_COMPONENT(Pulse)

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Write("templates/Gem.json", R"({"objects": [{"name": "Gem"}]})");
    Write("templates/Marked.json",
          R"({"objects": [{"name": "Marked", "components": [{"type": "PoolIdentify"}]}]})");
    Write("templates/Pulse.json",
          R"({"objects": [{"name": "Pulse", "components": [{"type": "Pulse"}]}]})");
    Write("scenes/Level.json", R"({"objects": [{"name": "Board"}]})");
    engine::Content::SetRoot(content.path());
    // Templates cached from another content folder would hide the ones just written, so the cache
    // is emptied once the root has changed.
    engine::TemplateLibrary::ClearCache();
  }
  void TearDown() override {
    // The content root and the template cache are shared by the whole process. Both are reset so
    // that later tests load the real content and not this fixture's small templates.
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::TemplateLibrary::ClearCache();
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((content.path() / relative).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(content.path() / relative) << text;
  }
  // A pool host that survives scene loads, as the start-up one does.
  SmartPool& Pools() {
    engine::GameObject& holder = world.CreateObject("SmartPool");
    world.MarkSurviveSceneLoads(holder);
    holder.AddComponent<SmartPool>();
    return *SmartPool::Instance();
  }
  void LoadLevel() {
    auto load = engine::SceneLoader::Current().LoadAsync("Level");
    // The load is asynchronous and only moves on when the runtime ticks. Two ticks have to be
    // enough to finish it.
    rt.Tick();
    rt.Tick();
    ASSERT_TRUE(load->isDone() && !load->failed());
  }

  // The order of the members matters: the folder is made before the runtime and outlives it, and
  // `world` refers into `rt`, so it has to come after it.
  store_test::TempDir content;
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
};

TEST_F(PoolTest, CopiesAreNumberedWithAtLeastTwoDigitsInOrderOfCreation) {
  SmartPool& pools = Pools();
  std::vector<std::string> names;
  // Nothing is given back between the calls, so each one has to make a new copy. Twelve of them
  // take the numbers past 09, where the padding zero goes away.
  for (int i = 0; i < 12; ++i) names.push_back(pools.GetPoolObject("Gem", true)->name());
  EXPECT_EQ(names[0], "Gem_00");
  EXPECT_EQ(names[1], "Gem_01");
  EXPECT_EQ(names[2], "Gem_02");
  EXPECT_EQ(names[9], "Gem_09");
  EXPECT_EQ(names[10], "Gem_10");
  EXPECT_EQ(names[11], "Gem_11");
  Pool* pool = pools.FindPool("Gem");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->container()->name(), "Gem_pool");
  EXPECT_EQ(pool->container()->parent(), &pools.gameObject());
  EXPECT_EQ(pool->container()->childCount(), 12u);
}

TEST_F(PoolTest, PreloadLeavesFreeCopiesAndSpawnHandsOutTheLastDespawned) {
  SmartPool& pools = Pools();
  pools.Preload("Gem", 5);
  Pool* pool = pools.FindPool("Gem");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->inactiveCount(), 5u);
  for (auto& copy : pool->container()->children()) EXPECT_FALSE(copy->activeSelf()) << copy->name();

  engine::GameObject* spawned = pools.Spawn("Gem", {2, 3, 0}, 45, {2, 2, 1});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->name(), "Gem_04") << "taken fifth, given back fifth, so on top";
  EXPECT_TRUE(spawned->activeSelf());
  EXPECT_FLOAT_EQ(spawned->position().x, 2);
  EXPECT_FLOAT_EQ(spawned->position().y, 3);
  EXPECT_FLOAT_EQ(spawned->rotation(), 45);
  EXPECT_FLOAT_EQ(spawned->localScale().x, 2);
  // Only copies waiting on the stack are counted, so handing one out leaves 5 - 1 = 4.
  EXPECT_EQ(pool->inactiveCount(), 4u);

  pools.Despawn(*spawned);
  EXPECT_FALSE(spawned->activeSelf());
  // Last in, first out: the copy just given back comes before Gem_00 to Gem_03, which have waited
  // longer.
  EXPECT_EQ(pools.Spawn("Gem", {}, 0), spawned);
}

TEST_F(PoolTest, DestroyedCopiesOnTheStackAreSkipped) {
  SmartPool& pools = Pools();
  pools.Preload("Gem", 3);
  Pool* pool = pools.FindPool("Gem");
  // The two on top go; the third is still there for both ways of taking.
  world.Destroy(*pool->container()->FindChild("Gem_02"), /*immediate=*/true);
  // Immediate destruction leaves the pool no frame in which to tidy up, so its stack still lists
  // both dead copies when the next one is asked for.
  world.Destroy(*pool->container()->FindChild("Gem_01"), /*immediate=*/true);
  engine::GameObject* taken = pools.GetPoolObject("Gem", true);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->name(), "Gem_00");
  EXPECT_TRUE(taken->activeSelf());

  // Gem_00 is put back and then destroyed, so the stack holds nothing but a dead entry. The number
  // of the next copy goes on from the three made so far, which gives 03 and not 00 again.
  pools.Despawn(*taken);
  world.Destroy(*taken, /*immediate=*/true);
  engine::GameObject* fresh = pools.Spawn("Gem", {}, 0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "Gem_03") << "an empty stack makes a new copy";
  EXPECT_EQ(pool->inactiveCount(), 0u);
}

TEST_F(PoolTest, MarkersLeadBackToTheirPoolAndForeignObjectsAreOnlyDeactivated) {
  SmartPool& pools = Pools();
  engine::GameObject* marked = pools.Spawn("Marked", {}, 0);
  ASSERT_NE(marked, nullptr);
  // With two markers on one copy, a lookup could find the one that knows no pool.
  EXPECT_EQ(marked->GetComponents<PoolIdentify>().size(), 1u)
      << "the template's own marker is reused";
  // The marker holds its pool weakly, so it has to be locked before the comparison and does not
  // keep a pool alive.
  EXPECT_EQ(marked->GetComponent<PoolIdentify>()->pool.lock().get(), pools.FindPool("Marked"));

  engine::GameObject& stranger = world.CreateObject("Stranger");
  pools.Despawn(stranger);
  EXPECT_FALSE(stranger.activeSelf());
  // The stranger was switched off but must not land on a pool's stack, or a later spawn would hand
  // it out as a copy.
  for (Pool* pool : {pools.FindPool("Marked")}) EXPECT_EQ(pool->inactiveCount(), 0u);

  // Given back from wherever it went.
  marked->SetParent(&stranger);
  // Its parent no longer says where the copy belongs, so the way back to the container has to come
  // from the marker.
  pools.SetParentToPool(*marked);
  EXPECT_EQ(marked->parent(), pools.FindPool("Marked")->container());
  pools.ReturnPoolAll();
  EXPECT_FALSE(marked->activeSelf());
  EXPECT_EQ(pools.FindPool("Marked")->inactiveCount(), 1u);

  EXPECT_EQ(pools.Spawn("", {}, 0), nullptr);
  EXPECT_EQ(pools.GetPoolObject("NoSuchTemplate"), nullptr);
}

TEST_F(PoolTest, AContainerLostWithASceneIsForgottenAfterTheNextLoad) {
  SmartPool& pools = Pools();
  pools.Preload("Gem", 2);
  Pool* old = pools.FindPool("Gem");
  // A scene object took the container: it goes when the scene is replaced.
  engine::GameObject& board = world.CreateObject("Holder");
  // The container now hangs under a scene object instead of the surviving host, so the scene load
  // destroys it together with both copies.
  old->container()->SetParent(&board);
  LoadLevel();
  // From here on `old` may point at a pool that is gone, so the check goes by name and does not
  // touch it.
  EXPECT_EQ(pools.FindPool("Gem"), nullptr);

  engine::GameObject* again = pools.Spawn("Gem", {}, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->name(), "Gem_00") << "a fresh pool numbers from the start";
  // The parent of the copy is the new container, and the parent of that is the host, so the new
  // pool is attached where the first one was.
  EXPECT_EQ(again->parent()->parent(), &pools.gameObject());
}

TEST_F(PoolTest, DestroyPoolRemovesTheCopiesAndTheEntry) {
  SmartPool& pools = Pools();
  pools.Preload("Gem", 2);
  engine::GameObject* handedOut = pools.Spawn("Gem", {}, 0);
  ASSERT_NE(handedOut, nullptr);
  std::vector<engine::Ref<engine::GameObject>> copies;
  // Refs are collected before the pool goes because they turn false when their object is
  // destroyed, while a plain pointer could not be tested afterwards.
  for (auto& copy : pools.FindPool("Gem")->container()->children()) copies.push_back(copy->ref());
  // A spawned copy stays a child of the container, so the two are the one in play and the one
  // still free.
  ASSERT_EQ(copies.size(), 2u);
  engine::Ref<engine::GameObject> inPlay = handedOut->ref();
  pools.DestroyPool("Gem");
  // The tick lets a destruction put off to the end of the frame take place before the refs are
  // tested.
  rt.Tick();
  EXPECT_EQ(pools.FindPool("Gem"), nullptr);
  EXPECT_EQ(world.FindByPath("DontDestroyOnLoad/SmartPool/Gem_pool"), nullptr);
  EXPECT_FALSE(inPlay) << "the copy handed out goes with its pool";
  for (auto& copy : copies) EXPECT_FALSE(copy) << "free copies go too";
  pools.ReturnPool("Gem");  // no pool: nothing
}

TEST_F(PoolTest, ACopyDespawnedTwiceIsHandedOutOnlyOnce) {
  SmartPool& pools = Pools();
  engine::GameObject* gem = pools.Spawn("Gem", {}, 0);
  ASSERT_NE(gem, nullptr);
  // Clearing the log first makes sure that a warning found below comes from the two despawns that
  // follow.
  engine::Log::Clear();
  pools.Despawn(*gem);
  pools.Despawn(*gem);
  EXPECT_EQ(pools.FindPool("Gem")->inactiveCount(), 1u);
  bool warned = false;
  for (const engine::LogLine& line : engine::Log::Lines())
    warned |= line.level == engine::LogLevel::Warning &&
              line.text.find("\"Gem_00\" is already back in the pool") != std::string::npos;
  EXPECT_TRUE(warned);

  // Had the second despawn put the copy on the stack again, both spawns would return the same
  // object. With a single entry the second spawn finds the stack empty and makes Gem_01.
  engine::GameObject* first = pools.Spawn("Gem", {}, 0);
  engine::GameObject* second = pools.Spawn("Gem", {}, 0);
  EXPECT_EQ(first, gem);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->name(), "Gem_01");
}

TEST_F(PoolTest, SpawnNeverHandsOutACopyThatIsInPlay) {
  SmartPool& pools = Pools();
  pools.Preload("Gem", 2);
  Pool* pool = pools.FindPool("Gem");
  // Put back in play behind the pool's back while still on its stack.
  engine::GameObject* onTop = pool->container()->FindChild("Gem_01");
  onTop->SetActive(true);
  engine::GameObject* spawned = pools.Spawn("Gem", {}, 0);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->name(), "Gem_00");
  // Both entries have left the stack: Gem_01 was dropped because it was already active, and Gem_00
  // was handed out.
  EXPECT_EQ(pool->inactiveCount(), 0u);
}

TEST_F(PoolTest, ACopyDespawnedAndSpawnedInOneFrameRunsOnlyTheRoutinesOfItsNewTurn) {
  SmartPool& pools = Pools();
  engine::GameObject* copy = pools.Spawn("Pulse", {}, 0);
  ASSERT_NE(copy, nullptr);
  Pulse& pulse = *copy->GetComponent<Pulse>();
  rt.Tick();
  rt.Tick();
  ASSERT_EQ(pulse.beats, 2);
  // No tick runs between giving the copy back and taking it again, so the old routine gets no
  // frame of its own in which to notice the change.
  pools.Despawn(*copy);
  ASSERT_EQ(pools.Spawn("Pulse", {}, 0), copy);
  for (int i = 0; i < 3; ++i) rt.Tick();
  // Two beats from the first turn and three from the second make 5. A leftover routine would add
  // three more and give 8.
  EXPECT_EQ(pulse.beats, 5) << "one beat a frame: the routine of the first turn ended";
}

class ObjectPoolingTest : public PoolTest {
 protected:
  ObjectPooling& Make(std::vector<ObjectPoolItems> items) {
    engine::GameObject& holder = world.CreateObject("ObjectPooling");
    // Waking is held back while the component is added, because its list can only be filled
    // afterwards and the copies are made from that list on waking.
    world.SuspendAwake();
    auto* pooling = holder.AddComponent<ObjectPooling>();
    pooling->itemsToPool = std::move(items);
    world.ResumeAwake();
    return *pooling;
  }
};

TEST_F(ObjectPoolingTest, HandsOutFreeCopiesByNameAndGrowsWhenAllAreInUse) {
  // Each item gives the name of its copies, how many to make at the start, and the template they
  // are made from. Here that is 2 + 1 = 3 copies, and the second item's name differs from its
  // template.
  ObjectPooling& pooling = Make({{"Gem", 2, "Gem", false}, {"Shiny", 1, "Marked", false}});
  ASSERT_EQ(pooling.pooledCount(), 3u);
  EXPECT_EQ(pooling.gameObject().childCount(), 3u);

  engine::GameObject* first = pooling.GetPooledObject("Gem");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->activeSelf());
  // Asking does not reserve a copy: being inactive is what makes it free, so the caller has to
  // activate it before asking again.
  EXPECT_EQ(pooling.GetPooledObject("Gem"), first) << "still free until the caller activates it";
  first->SetActive(true);
  engine::GameObject* second = pooling.GetPooledObject("Gem");
  ASSERT_NE(second, nullptr);
  second->SetActive(true);

  engine::GameObject& elsewhere = world.CreateObject("Elsewhere");
  // Both Gem copies are active now, so this request has to make a third, which takes the total
  // from 3 to 4.
  engine::GameObject* grown = pooling.GetPooledObject("Gem", &elsewhere, {4, 5, 0}, {3, 3, 1});
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->name(), "Gem");
  EXPECT_EQ(grown->parent(), &elsewhere);
  EXPECT_FLOAT_EQ(grown->position().x, 4);
  EXPECT_FLOAT_EQ(grown->localScale().y, 3);
  EXPECT_EQ(pooling.pooledCount(), 4u);
  // The grown copy is still inactive and is found again although it hangs under another parent, so
  // the search does not depend on the holder's children.
  EXPECT_EQ(pooling.GetPooledObject("Gem"), grown) << "kept for later requests";

  // The item whose template is "Marked" is named "Shiny": growing looks up the template.
  EXPECT_EQ(pooling.GetPooledObject("Nothing"), nullptr);
  EXPECT_EQ(pooling.pooledCount(), 4u);
  engine::GameObject* byTemplate = pooling.InstantiateByName("Marked");
  ASSERT_NE(byTemplate, nullptr);
  EXPECT_EQ(byTemplate->name(), "Shiny");
  // A copy made directly by InstantiateByName belongs to the caller: it is not added to the pooled
  // ones, so the count stays at 4.
  EXPECT_EQ(pooling.pooledCount(), 4u);
  EXPECT_EQ(pooling.InstantiateByName("Shiny"), nullptr);
}

TEST_F(ObjectPoolingTest, ACopyNamedOtherThanItsTemplateIsFoundByItsTemplate) {
  ObjectPooling& pooling = Make({{"Shiny", 1, "Marked", false}});
  ASSERT_EQ(pooling.pooledCount(), 1u);
  engine::GameObject* shiny = pooling.GetPooledObject("Marked");
  ASSERT_NE(shiny, nullptr);
  EXPECT_EQ(shiny->name(), "Shiny");
  // The copy has not been activated, so the same one comes back and nothing new is made.
  EXPECT_EQ(pooling.GetPooledObject("Marked"), shiny);
  EXPECT_EQ(pooling.pooledCount(), 1u) << "the free copy made on creation is handed out";

  shiny->SetActive(true);
  // The only copy is in use, so a second one is made from the template. It must be remembered
  // under that template too, or each later request would add another.
  engine::GameObject* more = pooling.GetPooledObject("Marked");
  ASSERT_NE(more, nullptr);
  EXPECT_NE(more, shiny);
  EXPECT_EQ(pooling.pooledCount(), 2u);
  EXPECT_EQ(pooling.GetPooledObject("Marked"), more) << "kept for later requests";
}

TEST_F(PoolTest, CreateControllerPreloadsItsListAndHandsOutByName) {
  // The pool host has to exist before the controller wakes, since the controller preloads into it.
  Pools();
  engine::GameObject& holder = world.CreateObject("CreateController");
  world.SuspendAwake();
  auto* controller = holder.AddComponent<CreateController>();
  controller->ListItemPool = {{"gem", 4, "Gem"}, {"none", 0, "Marked"}};
  // The preload happens here, once the list is in place.
  world.ResumeAwake();

  Pool* gems = SmartPool::Instance()->FindPool("Gem");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->inactiveCount(), 4u);
  EXPECT_EQ(SmartPool::Instance()->FindPool("Marked"), nullptr) << "no preload for an amount of 0";

  engine::GameObject* gem = controller->GetPoolObject("gem", true);
  ASSERT_NE(gem, nullptr);
  EXPECT_TRUE(gem->activeSelf());
  // "Gem" is the template of the entry, while the entry itself is called "gem". The lookup goes by
  // the entry's name and respects case, so nothing is found.
  EXPECT_EQ(controller->GetPoolObject("Gem"), nullptr) << "names match exactly";
}

}  // namespace
}  // namespace piecewise
