#pragma once
// A headless run at 60 frames a second, an object to tween, and a component that holds
// tweenable authored fields.

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/ease.h"

namespace tweentest {

// Authored values for the ease codec and the reflection tweens.
class Gauge : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("level", &Self::level)
        .Add("offset", &Self::offset)
        .Add("spot", &Self::spot)
        .Add("ease", &Self::ease)
        .Add("count", &Self::count);
    f.template AddProperty<float>(
        "doubled", [](const Self& g) { return g.level * 2; },
        [](Self& g, const float& v) { g.level = v / 2; });
  }
  float level = 0;
  engine::Vec2 offset;
  engine::Vec3 spot;
  engine::Ease ease = engine::Ease::Linear;
  int count = 0;
};

class TweenRun : public ::testing::Test {
 protected:
  void TearDown() override { engine::Time::SetTimeScale(1); }
  void Ticks(int frames) {
    for (int i = 0; i < frames; ++i) rt.Tick();
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& piece = rt.world().CreateObject("Piece");
};

}  // namespace tweentest
