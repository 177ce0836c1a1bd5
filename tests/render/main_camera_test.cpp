// The main camera is the first active camera in scene order, however the cameras and their
// objects came, went, were switched off or moved since it was last asked for.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace {

using engine::Camera;
using engine::GameObject;

struct Rig {
  engine::World* world;
  GameObject* holder;  // the first root, holding the first camera's object
  Camera* first;       // on "First", under holder
  Camera* second;      // on "Second", a later root
};

struct MainCameraCase {
  friend void PrintTo(const MainCameraCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<Camera*(Rig&)> change;  // returns the camera that is main after the frame
};

class MainCamera : public ::testing::TestWithParam<MainCameraCase> {};

TEST_P(MainCamera, IsTheFirstActiveCameraInSceneOrderAfterEachChange) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  Rig rig{&world, nullptr, nullptr, nullptr};
  rig.holder = &world.CreateObject("Holder");
  rig.first = world.CreateObject("First", rig.holder).AddComponent<Camera>();
  rig.second = world.CreateObject("Second").AddComponent<Camera>();
  rt.Tick();
  ASSERT_EQ(Camera::main(), rig.first);

  Camera* expected = GetParam().change(rig);
  // At once (a destroy waits for the end of the frame) as a search of the tree finds it,
  EXPECT_EQ(Camera::main(), world.FindObjectOfType<Camera>());
  rt.Tick();  // and after the frame
  EXPECT_EQ(Camera::main(), expected);
  EXPECT_EQ(Camera::main(), world.FindObjectOfType<Camera>());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MainCamera,
    ::testing::Values(
        MainCameraCase{"ItsObjectSwitchedOff",
                       [](Rig& r) {
                         r.first->gameObject().SetActive(false);
                         return r.second;
                       }},
        MainCameraCase{"AnAncestorSwitchedOff",
                       [](Rig& r) {
                         r.holder->SetActive(false);
                         return r.second;
                       }},
        MainCameraCase{"SwitchedOffAndOnAgain",
                       [](Rig& r) {
                         r.holder->SetActive(false);
                         (void)Camera::main();
                         r.holder->SetActive(true);
                         return r.first;
                       }},
        MainCameraCase{"ItsComponentDestroyed",
                       [](Rig& r) {
                         r.world->Destroy(*r.first);
                         return r.second;
                       }},
        MainCameraCase{"ItsObjectDestroyed",
                       [](Rig& r) {
                         r.world->Destroy(r.first->gameObject());
                         return r.second;
                       }},
        MainCameraCase{"ANewCameraPutFirst",
                       [](Rig& r) {
                         auto& o = r.world->CreateObject("Newcomer");
                         auto* added = o.AddComponent<Camera>();
                         o.SetSiblingIndex(0);
                         return added;
                       }},
        MainCameraCase{"TheLaterOneMovedBeforeIt",
                       [](Rig& r) {
                         r.second->gameObject().SetSiblingIndex(0);
                         return r.second;
                       }},
        MainCameraCase{"EveryCameraGone",
                       [](Rig& r) {
                         r.world->Destroy(r.first->gameObject(), true);
                         r.world->Destroy(r.second->gameObject(), true);
                         return static_cast<Camera*>(nullptr);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainCameraOfARun, BelongsToTheWorldOfThatRun) {
  Camera* earlier = nullptr;
  {
    engine::Runtime first{engine::RuntimeOptions{}};
    earlier = first.world().CreateObject("Camera").AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), earlier);
  }
  engine::Runtime second{engine::RuntimeOptions{}};
  EXPECT_EQ(Camera::main(), nullptr) << "the last run's camera is gone with its world";
  auto* own = second.world().CreateObject("Camera").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), own);
}

}  // namespace
