/*
 * Gives each test a fresh runtime world with one camera, after clearing the asset cache and
 * setting the static screen size. A test places objects with Make and then calls Build, which
 * writes into the fixture's single list. The reference Build returns is that same list, so a
 * result kept from an earlier call is not a separate copy.
 */
#pragma once
// A run with the game's content and a camera showing 100 pixels per world unit, centred on
// the world origin, on the 1080 x 1920 reference screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/content.h"
#include "engine/render/assets.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace rendertest {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
    engine::Assets::Clear();
    engine::Camera::SetScreenSize({1080, 1920});
    engine::GameObject& cam = world().CreateObject("Camera");
    cam.SetLocalPosition({0, 0, -10});
    camera = cam.AddComponent<engine::Camera>();
    // Half the visible height in world units: 1920 pixels at 100 per unit are 19.2 units.
    camera->orthographicSize = 9.6f;
  }
  // The screen size is static and outlives the fixture, so a size changed by one test must not
  // reach the next.
  ~RenderFixture() override { engine::Camera::SetScreenSize({1080, 1920}); }

  engine::World& world() { return rt.world(); }
  engine::GameObject& Make(const std::string& name, engine::Vec3 at = {},
                           engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world().CreateObject(name, parent);
    o.SetLocalPosition(at);
    return o;
  }
  const engine::DrawList& Build() {
    builder.Build(world(), list);
    return list;
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::Camera* camera = nullptr;
  engine::DrawListBuilder builder;
  engine::DrawList list;
};

}  // namespace rendertest
