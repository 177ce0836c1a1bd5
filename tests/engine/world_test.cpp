// The object model: lifecycle order, activation, destroy and weak handles, searches, paths.

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "tests/engine/test_components.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::World;

class WorldTest : public ::testing::Test {
 protected:
  // The journal lives as long as the program, so lines from an earlier test would spoil the exact
  // comparisons.
  void SetUp() override { Journal().clear(); }
  engine::Runtime rt{engine::RuntimeOptions{}};
  World& world = rt.world();
};

TEST_F(WorldTest, LifecycleRunsInOrderAndStartWaitsForTheFrame) {
  auto& o = world.CreateObject("A");
  auto* r = o.AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(Journal().back(), "A:Start");
  // Two ticks give two updates, so Start and the first Update come in the same frame. Start itself
  // ran only once, or the full list at the end would show it twice.
  EXPECT_EQ(r->updates, 2);
  world.Destroy(o);
  EXPECT_EQ(Journal().back(), "A:Start") << "destroy is deferred to the end of the frame";
  rt.Tick();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A:Awake", "A:OnEnable", "A:Start", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(WorldTest, InactiveObjectsWakeWhenFirstActivated) {
  auto& parent = world.CreateObject("P");
  // Switched off before the child exists, so the child's component is added under an inactive
  // parent and gets no hook at all until the parent is activated.
  parent.SetActive(false);
  auto& child = world.CreateObject("C", &parent);
  child.AddComponent<Recorder>();
  EXPECT_TRUE(Journal().empty());
  parent.SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(Journal().back(), "C:OnDisable");
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(Journal().back(), "C:OnDisable") << "the child's own flag keeps it inactive";
}

TEST_F(WorldTest, HandlesReadAsNoneOnceDestroyed) {
  auto& o = world.CreateObject("A");
  auto* r = o.AddComponent<Recorder>();
  engine::Ref<Recorder> handle(r);
  engine::Ref<GameObject> objectHandle(&o);
  // Destroys the component alone and at once: its handle is empty without a tick, while the object
  // that carried it lives on.
  world.Destroy(*r, /*immediate=*/true);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(objectHandle);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // Without the immediate flag the object is only marked, so a tick is needed before its handle
  // reads as none.
  world.Destroy(o);
  rt.Tick();
  EXPECT_FALSE(objectHandle);
}

TEST_F(WorldTest, DestroyingAnObjectDestroysItsChildrenDisablingAllFirst) {
  auto& p = world.CreateObject("P");
  p.AddComponent<Recorder>();
  world.CreateObject("C", &p).AddComponent<Recorder>();
  Journal().clear();
  world.Destroy(p, true);
  // Two passes over the tree, parent before child in each: every OnDisable comes before the first
  // OnDestroy, so no object is destroyed while another in the tree is still enabled.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"P:OnDisable", "C:OnDisable", "P:OnDestroy", "C:OnDestroy"}));
}

TEST_F(WorldTest, SearchesFollowSceneOrder) {
  auto& a = world.CreateObject("A");
  auto& b = world.CreateObject("B");
  auto& hidden = world.CreateObject("Hidden", &a);
  hidden.SetActive(false);
  auto* inHidden = hidden.AddComponent<Recorder>();
  auto* onB = b.AddComponent<Recorder>();
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), onB);
  // The order goes down through A's children before it reaches B, so Hidden's component comes
  // first although Hidden was created after B.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(/*includeInactive=*/true), inHidden);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
  auto& grandchild = world.CreateObject("G", &hidden);
  // The search upwards finds the component even though the object holding it is inactive.
  EXPECT_EQ(grandchild.GetComponentInParent<Recorder>(), inHidden);

  world.MarkSurviveSceneLoads(b);
  EXPECT_EQ(b.scene(), &world.survivors());
  EXPECT_EQ(world.scenes().front(), &world.survivors()) << "survivors come first in scene order";
}

TEST_F(WorldTest, PathsNameRepeatedSiblingsAndResolveBack) {
  auto& root = world.CreateObject("Root");
  auto& first = world.CreateObject("Item", &root);
  auto& second = world.CreateObject("Item", &root);
  auto& solo = world.CreateObject("Solo", &second);
  // The index is added only where siblings share a name, so "Item" gets "#0" but "Root" and "Solo"
  // stay bare. "Untitled" is the scene used here, as the test never creates one.
  EXPECT_EQ(World::PathOf(first), "Untitled/Root/Item#0");
  EXPECT_EQ(World::PathOf(solo), "Untitled/Root/Item#1/Solo");
  EXPECT_EQ(world.FindByPath("Untitled/Root/Item#1/Solo"), &solo);
  EXPECT_EQ(world.FindByPath("Untitled/Root/Item#2"), nullptr);
  EXPECT_EQ(world.FindByPath("Nowhere/Root"), nullptr);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPose) {
  auto& parent = world.CreateObject("P");
  parent.SetLocalPosition({2, 3, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  auto& child = world.CreateObject("C");
  child.SetPosition({2, 5, 0});
  // The offset from the parent is (2, 5) - (2, 3) = (0, 2). Turned back by 90 degrees it is (2,
  // 0), and halved for the scale of 2 it is (1, 0), the new local position.
  child.SetParent(&parent);
  EXPECT_NEAR(child.position().x, 2, 1e-4);
  EXPECT_NEAR(child.position().y, 5, 1e-4);
  EXPECT_NEAR(child.localPosition().x, 1, 1e-4) << "(0, 2) world offset is (1, 0) in a turned, doubled parent";
  EXPECT_NEAR(child.localPosition().y, 0, 1e-4);
  EXPECT_FLOAT_EQ(child.rotation(), 0);
}

TEST_F(WorldTest, ComponentDestroyingItselfInAwakeIsNeverEnabled) {
  struct SelfDestroy : engine::Component {
    // Runs inside AddComponent, so the component is already destroyed when that call returns. The
    // enabling step has to check for this, or OnEnable would run on a dead component.
    void Awake() override { World::Current().Destroy(*this, true); }
    void OnEnable() override { enabledCalls++; }
    int enabledCalls = 0;
  };
  auto& o = world.CreateObject("A");
  auto* c = o.AddComponent<SelfDestroy>();
  EXPECT_TRUE(c->IsDestroyed());
  EXPECT_EQ(c->enabledCalls, 0);
  EXPECT_EQ(o.GetComponent<SelfDestroy>(), nullptr);
}

}  // namespace
}  // namespace enginetest
