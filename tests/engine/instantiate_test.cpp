// Copying an object of the world: the copy is deep, its inner references point into the
// copy, its outer references stay, and it wakes only once it is complete.

#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "tests/engine/test_components.h"

namespace enginetest {
namespace {

using engine::GameObject;

// A target zone as a puzzle authors it: the zone, a hidden marker child with two recorders,
// and a board outside the zone that both refer to.
class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board = &world.CreateObject("Board");
    outsider = board->AddComponent<Recorder>();
    outsider->label = "board";

    zone = &world.CreateObject("Zone", board);
    zone->SetTag("DropZone");
    zone->SetLocalPosition({1, 2, 3});
    zone->SetLocalRotation(30);
    zone->SetLocalScale({2, 2, 1});
    zoneRecorder = zone->AddComponent<Recorder>();
    zoneRecorder->label = "zone";
    zoneRecorder->count = 3;
    zoneRecorder->speed = 1.5f;
    sprite = zone->AddComponent<engine::SpriteRenderer>();
    auto data = std::make_shared<engine::SpriteData>();
    data->name = "made/at/run/time";  // no file has it: only the handle can carry it
    data->pixels = {0, 0, 50, 50};
    sprite->sprite = engine::Sprite(data);
    sprite->size = {4, 1};

    marker = &world.CreateObject("Marker", zone);
    first = marker->AddComponent<Recorder>();
    first->label = "first";
    second = marker->AddComponent<Recorder>();
    second->label = "second";
    second->target = board->ref();
    second->SetEnabled(false);
    marker->SetActive(false);

    zoneRecorder->target = marker->ref();
    zoneRecorder->friends = {second->ref<Recorder>(), outsider->ref<Recorder>(), nullptr};
    Journal().clear();
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  GameObject* board = nullptr;
  GameObject* zone = nullptr;
  GameObject* marker = nullptr;
  Recorder* outsider = nullptr;
  Recorder* zoneRecorder = nullptr;
  Recorder* first = nullptr;
  Recorder* second = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(InstantiateTest, CopiesTheTreeEveryFieldAndPointsInnerReferencesIntoTheCopy) {
  GameObject* copy = engine::Instantiate(*zone, board);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, zone);
  EXPECT_EQ(copy->parent(), board);
  EXPECT_EQ(board->GetChild(1), copy) << "the copy comes after its original";
  EXPECT_EQ(copy->name(), "Zone");
  EXPECT_EQ(copy->tag(), "DropZone");
  EXPECT_EQ(copy->localPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(copy->localRotation(), 30);
  EXPECT_EQ(copy->localScale(), (engine::Vec3{2, 2, 1}));

  auto* r = copy->GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r, zoneRecorder);
  EXPECT_EQ(r->label, "zone");
  EXPECT_EQ(r->count, 3);
  EXPECT_EQ(r->speed, 1.5f);
  auto* copiedSprite = copy->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(copiedSprite, nullptr);
  EXPECT_EQ(copiedSprite->sprite, sprite->sprite) << "the very sprite, not one looked up by name";
  EXPECT_EQ(copiedSprite->size, (engine::Vec2{4, 1}));

  ASSERT_EQ(copy->childCount(), 1u);
  GameObject* copiedMarker = copy->GetChild(0);
  EXPECT_NE(copiedMarker, marker);
  EXPECT_FALSE(copiedMarker->activeSelf()) << "an inactive child stays inactive";
  auto markerRecorders = copiedMarker->GetComponents<Recorder>();
  ASSERT_EQ(markerRecorders.size(), 2u);
  EXPECT_FALSE(markerRecorders[1]->enabled());

  // Inside the tree: onto the copy, onto the same one of two recorders of a type.
  EXPECT_EQ(r->target.get(), copiedMarker);
  ASSERT_EQ(r->friends.size(), 3u);
  EXPECT_EQ(r->friends[0].get(), markerRecorders[1]);
  // Outside the tree: the original targets; none stays none.
  EXPECT_EQ(r->friends[1].get(), outsider);
  EXPECT_EQ(r->friends[2].get(), nullptr);
  EXPECT_EQ(markerRecorders[1]->target.get(), board);

  // The original is untouched.
  EXPECT_EQ(zoneRecorder->target.get(), marker);
  EXPECT_EQ(zoneRecorder->friends[0].get(), second);
}

TEST_F(InstantiateTest, TheCopyWakesOnceCompleteAndOnlyWhereActive) {
  GameObject* copy = engine::Instantiate(*zone);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->scene(), world.activeScene());
  // The label is set before Awake: a component never sees its start values.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"zone:Awake", "zone:OnEnable"}));
  copy->GetChild(0)->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"zone:Awake", "zone:OnEnable", "first:Awake",
                                                 "first:OnEnable", "second:Awake"}));
}

TEST_F(InstantiateTest, CopyingUnderItselfCopiesTheTreeAsItWas) {
  GameObject* copy = engine::Instantiate(*zone, marker);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), marker);
  ASSERT_EQ(copy->childCount(), 1u);
  EXPECT_EQ(copy->GetChild(0)->childCount(), 0u) << "the copy holds no copy of itself";
  EXPECT_EQ(copy->GetComponent<Recorder>()->target.get(), copy->GetChild(0));
}

TEST_F(InstantiateTest, ADestroyedOriginalCopiesToNothing) {
  world.Destroy(*zone, true);
  const GameObject& gone = *zone;
  // The object is kept until the end of the frame; a copy of it is refused.
  EXPECT_EQ(engine::Instantiate(gone), nullptr);
}

}  // namespace
}  // namespace enginetest
