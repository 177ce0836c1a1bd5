// The frame's passes (Update, FixedUpdate, LateUpdate) reach every component that is in play,
// in scene order, and follow every change to the tree: objects made, destroyed, moved among
// siblings, given another parent, kept across scene loads, and components switched on and off,
// even by another component within the same pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Writes "Name" on Update, "Name.fixed" and "Name.late" on the other passes, and runs its
// one-time errand on its first Update.
class Caller : public engine::Component {
 public:
  std::function<void()> errand;
  void Update() override {
    Heard().push_back(gameObject().name());
    if (auto run = std::exchange(errand, nullptr)) run();
  }
  void FixedUpdate() override { Heard().push_back(gameObject().name() + ".fixed"); }
  void LateUpdate() override { Heard().push_back(gameObject().name() + ".late"); }
};

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { Heard().clear(); }
  engine::Runtime rt{engine::RuntimeOptions{}};
  World& world = rt.world();

  GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.AddComponent<Caller>();
    return o;
  }
  // The Update pass of one frame, as names.
  std::vector<std::string> Updates() {
    Heard().clear();
    rt.Tick();
    std::vector<std::string> updates;
    for (const std::string& h : Heard())
      if (h.find('.') == std::string::npos) updates.push_back(h);
    return updates;
  }
  using Names = std::vector<std::string>;
};

TEST_F(FrameOrder, FollowsTheTreeAsItChanges) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  GameObject& c = Make("C");
  Make("A1", &a);
  EXPECT_EQ(Updates(), (Names{"A", "A1", "B", "C"}));

  c.SetSiblingIndex(0);
  EXPECT_EQ(Updates(), (Names{"C", "A", "A1", "B"}));

  a.SetParent(&c);
  EXPECT_EQ(Updates(), (Names{"C", "A", "A1", "B"}));
  b.SetParent(&c);
  b.SetSiblingIndex(0);
  EXPECT_EQ(Updates(), (Names{"C", "B", "A", "A1"}));

  world.Destroy(a);
  rt.Tick();
  EXPECT_EQ(Updates(), (Names{"C", "B"}));

  world.MarkSurviveSceneLoads(Make("Kept"));
  EXPECT_EQ(Updates(), (Names{"Kept", "C", "B"})) << "the survivors' scene comes first";

  world.SetActiveScene(world.CreateScene("Later"));
  Make("InLater");
  EXPECT_EQ(Updates(), (Names{"Kept", "C", "B", "InLater"}));
  world.UnloadAllButSurvivors();
  EXPECT_EQ(Updates(), (Names{"Kept"}));
}

TEST_F(FrameOrder, SkipsWhatIsOutOfPlayAndTakesItBack) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  Make("B1", &b);
  GameObject& c = Make("C");
  rt.Tick();
  b.SetActive(false);
  c.GetComponent<Caller>()->SetEnabled(false);
  EXPECT_EQ(Updates(), (Names{"A"}));
  b.SetActive(true);
  c.GetComponent<Caller>()->SetEnabled(true);
  EXPECT_EQ(Updates(), (Names{"A", "B", "B1", "C"}));

  // Another object's parent goes out of play with it.
  GameObject& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  a.SetParent(&hidden);
  EXPECT_EQ(Updates(), (Names{"B", "B1", "C"}));
  a.SetParent(nullptr);
  EXPECT_EQ(Updates(), (Names{"B", "B1", "C", "A"}));
}

TEST_F(FrameOrder, ChangesWithinAPassCountFromTheNextFrame) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  Make("C");
  rt.Tick();
  // A makes D and switches C off: D starts before its first Update, next frame; C misses
  // this very pass.
  a.GetComponent<Caller>()->errand = [this] {
    Make("D");
    world.FindObjectsOfType<Caller>()[2]->SetEnabled(false);
  };
  // B destroys itself at once: its later passes are skipped.
  b.GetComponent<Caller>()->errand = [this, &b] { world.Destroy(b, /*immediate=*/true); };
  Heard().clear();
  rt.Tick();
  EXPECT_EQ(Heard().front(), "A.fixed") << "fixed steps come before the updates";
  Names late;
  for (const std::string& h : Heard())
    if (h.find(".late") != std::string::npos) late.push_back(h);
  EXPECT_EQ(late, (Names{"A.late"}));
  EXPECT_EQ(Updates(), (Names{"A", "D"}));
}

}  // namespace
}  // namespace enginetest
