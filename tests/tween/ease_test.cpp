// Easing curves: exact ends, known midpoints, names, and eases in authored files.

#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/scene_file.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Ease;
using engine::EaseValue;

// Checks the easing curves as plain functions first, then as values stored by name in authored
// data. This list feeds the end-point and name tests, so an ease missing from it goes unchecked
// there, while the point and range tests name their own eases. The codec test loads single JSON
// values, and the last test sends a bad name through a whole scene file to see where the warning
// points.
constexpr Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
    Ease::OutQuad,     Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
    Ease::InQuart,     Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
    Ease::InOutQuint,  Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
    Ease::OutCirc,     Ease::InOutCirc, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
    Ease::InBack,      Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsProgress) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(std::string(engine::EaseName(e)));
    EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
    // Progress outside 0 to 1 is held at the nearer end instead of following the curve further.
    EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
    // NaN fails every ordered comparison, so a clamp made of simple less-than and greater-than
    // tests would let it through. It has to count as the start.
    EXPECT_EQ(EaseValue(e, NAN), 0.0f);
    // Continuous at both ends: a step towards an end lands close to it (Circ is steep there).
    EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
    // OutCirc at 1e-6 is already about 0.0014, which is why the tolerance is far wider than the
    // step.
    EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
  }
}

// The expected value is a double, so the square roots and products in the table are not rounded to
// float before the comparison.
struct EasePoint {
  Ease ease;
  float t;
  double expected;
};

TEST(EaseTest, CurvesPassThroughTheirKnownPoints) {
  // In curves follow the plain formula, Out curves mirror it, and InOut curves squeeze both into
  // half the time and height. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutQuad at 0.25
  // is half of InQuad at 0.5, so 0.125. InBounce at 0.5 is 1 - 0.765625 = 0.234375. InOutBack uses
  // a larger overshoot, 1.70158 * 1.525 = 2.5949095. OutBounce reaches 1 for the first time at 1 /
  // 2.75.
  const EasePoint points[] = {
      {Ease::Linear, 0.5f, 0.5},
      {Ease::Linear, 0.25f, 0.25},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::OutQuad, 0.25f, 0.4375},
      {Ease::InOutQuad, 0.25f, 0.125},
      {Ease::InOutQuad, 0.75f, 0.875},
      {Ease::InCubic, 0.5f, 0.125},
      {Ease::OutCubic, 0.5f, 0.875},
      {Ease::InOutCubic, 0.25f, 0.0625},
      {Ease::InOutCubic, 0.5f, 0.5},
      {Ease::InQuart, 0.5f, 0.0625},
      {Ease::OutQuart, 0.5f, 0.9375},
      {Ease::InQuint, 0.5f, 0.03125},
      {Ease::OutQuint, 0.5f, 0.96875},
      {Ease::InOutQuint, 0.25f, 0.015625},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5)},
      {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5)) / 2},
      {Ease::InOutSine, 0.5f, 0.5},
      {Ease::InExpo, 0.5f, 0.03125},
      {Ease::OutExpo, 0.5f, 0.96875},
      {Ease::InOutExpo, 0.25f, 0.015625},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
      {Ease::InOutCirc, 0.5f, 0.5},
      {Ease::InElastic, 0.5f, -0.015625},
      {Ease::OutElastic, 0.5f, 1.015625},
      {Ease::InOutElastic, 0.5f, 0.5},
      // Back: overshoot 1.70158 gives the classic 8.77 % dip at the middle.
      {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},
      {Ease::OutBack, 0.5f, 1 - (2.70158 * 0.125 - 1.70158 * 0.25)},
      {Ease::InOutBack, 0.5f, 0.5},
      {Ease::InOutBack, 0.25f, (0.25 * (3.5949095 * 0.5 - 2.5949095)) / 2},
      {Ease::OutBounce, 0.5f, 0.765625},
      {Ease::OutBounce, 0.25f, 0.47265625},
      {Ease::OutBounce, 1 / 2.75f, 1.0},
      {Ease::OutBounce, 0.9f, 0.988125},
      {Ease::InBounce, 0.5f, 0.234375},
      {Ease::InOutBounce, 0.25f, 0.1171875},
      {Ease::InOutBounce, 0.75f, 0.8828125},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(std::string(engine::EaseName(p.ease)) + " at " + std::to_string(p.t));
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5);
  }
}

TEST(EaseTest, BackAndElasticLeaveTheUnitRangeAndBounceNeverDoes) {
  // The sample points sit inside the overshoot: InBack at 0.3 is about 0.073 - 0.153 = -0.08. Code
  // that uses these eases must accept values below 0 and above 1.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InOutBack, 0.1f), 0.0f);
  EXPECT_GT(EaseValue(Ease::InOutBack, 0.9f), 1.0f);
  EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
  for (int i = 0; i <= 100; ++i) {
    float t = i / 100.0f;
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
      EXPECT_GE(EaseValue(e, t), 0.0f);
      // The small slack allows for float rounding where a bounce touches 1.
      EXPECT_LE(EaseValue(e, t), 1.0f + 1e-6f);
    }
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownOrMiscasedNamesAreNone) {
  // The round trip also proves that no two eases in the list share a name, since a shared one
  // could lead back to just one of them.
  for (Ease e : kAllEases) EXPECT_EQ(engine::EaseFromName(engine::EaseName(e)), e);
  EXPECT_EQ(engine::EaseFromName("OutBounce"), Ease::OutBounce);
  EXPECT_EQ(engine::EaseFromName("InOutBack"), Ease::InOutBack);
  // Lookup is case-sensitive and has no fallback of its own; choosing the default is left to the
  // caller.
  EXPECT_EQ(engine::EaseFromName("outbounce"), std::nullopt);
  EXPECT_EQ(engine::EaseFromName(""), std::nullopt);
  EXPECT_EQ(engine::EaseFromName("Bouncy"), std::nullopt);
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, AFieldHoldsAnEaseByNameAndAnUnknownNameWarnsAndKeepsTheDefault) {
  struct Case {
    engine::Json value;
    Ease expected;
    bool warns;
  };
  // The number and the null show that a value of the wrong type is treated like an unknown name: a
  // warning and the default.
  const Case cases[] = {
      {"OutBounce", Ease::OutBounce, false},  {"InOutBack", Ease::InOutBack, false},
      {"Bouncy", engine::kDefaultEase, true}, {3, engine::kDefaultEase, true},
      {nullptr, engine::kDefaultEase, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // A new context for each case keeps earlier warnings out of the count.
    engine::LoadContext ctx;
    ctx.file = "content/scenes/Level.json";
    // Linear differs from the default, so the bad cases pass just if Load really writes the
    // default and does not merely leave the variable alone.
    Ease e = Ease::Linear;
    EXPECT_TRUE(engine::FieldCodec<Ease>::Load(c.value, e, ctx)) << "never refuses the file";
    EXPECT_EQ(e, c.expected);
    EXPECT_EQ(ctx.warnings.size(), c.warns ? 1u : 0u);
  }
  EXPECT_EQ(engine::FieldCodec<Ease>::Save(Ease::OutBounce, {}), "OutBounce");
}

// The tests above need no engine; this one makes objects, so it takes the runtime from TweenRun.
class EaseFileTest : public TweenRun {};

TEST_F(EaseFileTest, AnUnknownEaseInASceneFileNamesFileObjectAndFieldAndTheObjectIsMade) {
  // The bad ease stands next to a good count, and a second object has a valid ease, to show that
  // the damage stays within one field.
  auto parsed = engine::ParseSceneText(R"({"objects": [
    {"name": "Handle", "components": [{"type": "Gauge", "fields": {"ease": "Springy", "count": 4}}]},
    {"name": "Panel", "components": [{"type": "Gauge", "fields": {"ease": "OutBounce"}}]}
  ]})",
                                       "content/scenes/Settings.json");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  auto made = engine::InstantiateFile(parsed, rt.world().activeScene(), nullptr);
  ASSERT_TRUE(made.ok()) << made.error;
  ASSERT_EQ(made.roots.size(), 2u);
  // Exactly one warning means that Panel's valid ease adds none.
  ASSERT_EQ(made.warnings.size(), 1u);
  const std::string& w = made.warnings[0];
  EXPECT_NE(w.find("content/scenes/Settings.json"), std::string::npos) << w;
  EXPECT_NE(w.find("Handle"), std::string::npos) << w;
  EXPECT_NE(w.find("/ease"), std::string::npos) << w;
  EXPECT_NE(w.find("Springy"), std::string::npos) << w;

  auto* handle = made.roots[0]->GetComponent<Gauge>();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->ease, engine::kDefaultEase);
  EXPECT_EQ(handle->count, 4) << "the other fields are still set";
  EXPECT_EQ(made.roots[1]->GetComponent<Gauge>()->ease, Ease::OutBounce);
}

}  // namespace
}  // namespace tweentest
