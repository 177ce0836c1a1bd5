/*
 * Builds a fresh world for each test, with a camera and a canvas at one unit per pixel, and lets
 * tests fill it and drive it with a pointer. Elements are added under the canvas or another
 * element, and pointer input takes effect through a runtime tick. Screen size, content root,
 * assets and input are reached through static calls rather than through the runtime, so the
 * constructor sets the first three up again each time.
 */
#pragma once
// A screen-space canvas on the 1080 x 1920 reference screen, seen by a camera, with helpers
// to add UI elements placed in canvas pixels and to press the pointer through the router.

#include <gtest/gtest.h>

#include <string>

#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::Assets::Clear();
    engine::Camera::SetScreenSize({1080, 1920});
    engine::GameObject& cam = rt.world().CreateObject("Camera");
    cam.SetLocalPosition({0, 0, -10});
    camera = cam.AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    // Comes last because MakeCanvas hands the camera to the canvas it makes.
    canvas = &MakeCanvas("Canvas", 0);
  }

  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& o = rt.world().CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    auto* c = o.AddComponent<engine::Canvas>();
    c->worldCamera = camera;
    c->sortingOrder = sortingOrder;
    return *c;
  }

  // An element centred at canvas pixel `at` (origin bottom-left) of the given size.
  engine::GameObject& Element(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& o = rt.world().CreateObject(name, parent ? parent : &canvas->gameObject());
    auto* rt_ = o.AddComponent<engine::RectTransform>();
    rt_->SetSizeDelta(size);
    // Directly under the canvas, the anchors go to its bottom-left corner, so the position is a
    // canvas pixel. Under a parent the default anchors stay, and the position is an offset from
    // them.
    if (!parent) {
      rt_->SetAnchorMin({0, 0});
      rt_->SetAnchorMax({0, 0});
      rt_->SetAnchoredPosition(at);
    } else {
      rt_->SetAnchoredPosition(at);
    }
    return o;
  }
  engine::Image& ImageAt(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         engine::GameObject* parent = nullptr) {
    return *Element(name, at, size, parent).AddComponent<engine::Image>();
  }

  // Leaves the pointer down, so a test can tick or press elsewhere before it calls Release.
  void Press(engine::Vec2 at) {
    engine::Input::Feed(at, true);
    rt.Tick();
  }
  void Release(engine::Vec2 at) {
    engine::Input::Feed(at, false);
    rt.Tick();
  }
  // Press and release fall in separate ticks, so both states are seen.
  void Tap(engine::Vec2 at) {
    Press(at);
    Release(at);
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
