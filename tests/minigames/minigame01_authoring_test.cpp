// Building a torn-paper level the way the level tool does: the pieces lie in their solved
// places, the controller records the piece list, the right poses and the drag area, the
// pieces are scattered and the scene is saved; the saved level plays with what was recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/torn_paper/drageable_object_01.h"
#include "game/minigames/torn_paper/minigame01.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::DrageableObject_01;
using piecewise::Minigame01;

class TornPaperAuthoringTest : public LevelFixture {
 protected:
  // The solved arrangement: every piece in its place, nothing recorded yet. One piece sits
  // in a group, to show that nesting does not hide it.
  void BuildSolved(bool withCorners = true) {
    PaperLevel level;
    level.pieces = {{"A", {-2, 1, 0}, 30, {}, 0, 1},
                    {"B", {0, 1, 0}, -45, {}, 0, 1},
                    {"C", {2, 1, 0}, 0, {}, 0, 1}};
    level.bottom = {-4.5f, -7};
    level.top = {4.5f, 7.5f};
    Json scene = PaperLevelScene(level);
    Json& objects = scene["objects"];
    for (Json& o : objects)
      if (o["name"] == "Minigame01") {
        o["components"][0]["fields"]["ListTarget"] = Json::array();
        o["components"][0]["fields"].erase("ClampVecBottom");
        o["components"][0]["fields"].erase("ClampVecTop");
      }
    // Group B under "Strip", which stands between A and C in scene order.
    Json b = objects[1];
    for (const char* field : {"animTouch", "sprRenderer"})
      b["components"][3]["fields"][field] = Json{{"ref", "Strip/B"}};
    objects.erase(objects.begin() + 1);
    objects.insert(objects.begin() + 1, Json{{"name", "Strip"}, {"children", {b}}});
    if (!withCorners)
      objects.erase(std::remove_if(objects.begin(), objects.end(),
                                   [](const Json& o) { return o["name"] == "ClampTop"; }),
                    objects.end());
    WriteScene("Build", scene);
    LoadLevel("Build");
  }
  Minigame01& Controller() { return Get<Minigame01>("Minigame01"); }
};

TEST_F(TornPaperAuthoringTest, SaveSlotPointsListsThePiecesInSceneOrderWithTheirRightPoses) {
  BuildSolved();
  Minigame01& controller = Controller();
  controller.SaveSlotPoints();
  ASSERT_EQ(controller.ListTarget.size(), 3u);
  const std::vector<std::string> names{"A", "B", "C"};
  const std::vector<Vec3> homes{{-2, 1, 0}, {0, 1, 0}, {2, 1, 0}};
  const std::vector<float> turns{30, -45, 0};
  for (std::size_t i = 0; i < 3; ++i) {
    DrageableObject_01* piece = controller.ListTarget[i].get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->gameObject().name(), names[i]);
    EXPECT_EQ(piece->InitPos, homes[i]);
    EXPECT_FLOAT_EQ(piece->InitRotation, turns[i]);
  }
  controller.SaveSlotPoints();
  EXPECT_EQ(controller.ListTarget.size(), 3u) << "a second recording replaces the first";
}

TEST_F(TornPaperAuthoringTest, InitClampVectorReadsTheCornerObjects) {
  BuildSolved();
  Minigame01& controller = Controller();
  EXPECT_EQ(controller.ClampVecBottom, (Vec2{-5, -5}));
  EXPECT_EQ(controller.ClampVecTop, (Vec2{5, 5}));
  EXPECT_TRUE(controller.InitClampVector());
  EXPECT_EQ(controller.ClampVecBottom, (Vec2{-4.5f, -7}));
  EXPECT_EQ(controller.ClampVecTop, (Vec2{4.5f, 7.5f}));
}

TEST_F(TornPaperAuthoringTest, AMissingCornerIsNamedAndTheDragAreaKeepsItsCorners) {
  BuildSolved(/*withCorners=*/false);
  Minigame01& controller = Controller();
  EXPECT_FALSE(controller.InitClampVector());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "no object named \"ClampTop\""));
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "\"ClampBot\""));
  EXPECT_EQ(controller.ClampVecBottom, (Vec2{-5, -5}));
  EXPECT_EQ(controller.ClampVecTop, (Vec2{5, 5}));
}

TEST_F(TornPaperAuthoringTest, ARecordedScatteredAndSavedLevelPlaysWithItsRecordedPoses) {
  BuildSolved();
  Controller().SaveSlotPoints();
  ASSERT_TRUE(Controller().InitClampVector());
  Object("A").SetPosition({-3, -5, 0});
  Object("B").SetPosition({3, 6, 0});
  Object("B").SetRotation(12);
  Get<DrageableObject_01>("C").DoReset();  // C stays in its place

  engine::Scene* scene = rt.world().activeScene();
  ASSERT_NE(scene, nullptr);
  WriteScene("Saved", engine::SaveObjects(scene->GetRootGameObjects()));
  LoadLevel("Saved");

  Minigame01& controller = Controller();
  ASSERT_EQ(controller.ListTarget.size(), 3u);
  EXPECT_EQ(controller.ListTarget[1]->gameObject().name(), "B");
  EXPECT_EQ(controller.ListTarget[1]->InitPos, (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(controller.ListTarget[1]->InitRotation, -45);
  EXPECT_EQ(controller.ClampVecTop, (Vec2{4.5f, 7.5f}));
  EXPECT_EQ(Object("B").position(), (Vec3{3, 6, 0}));

  // Played back: B dragged near its recorded place glides into it.
  Drag({3, 6}, {0.3f, 1.2f});
  Wait(0.4f);
  EXPECT_TRUE(Get<DrageableObject_01>("B").isDone);
  EXPECT_EQ(Object("B").position(), (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(Object("B").rotation(), -45);
}

TEST_F(TornPaperAuthoringTest, ResetPutsAPieceBackAtOnceAndForgetsThatItWasPlaced) {
  BuildSolved();
  Controller().SaveSlotPoints();
  auto& a = Get<DrageableObject_01>("A");
  a.gameObject().SetPosition({1, -6, 0.3f});
  a.gameObject().SetRotation(-7);
  a.isDone = true;
  a.DoReset();
  EXPECT_EQ(a.gameObject().position(), (Vec3{-2, 1, 0}));
  EXPECT_FLOAT_EQ(a.gameObject().rotation(), 30);
  EXPECT_TRUE(a.isDone);
  a.OnReset();
  EXPECT_FALSE(a.isDone);
}

}  // namespace
}  // namespace minigametest
