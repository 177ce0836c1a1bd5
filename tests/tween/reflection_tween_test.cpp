// Reflection tweens: authored players that animate a member of another component and copy
// every value into further members, read and written through the field registry.

#include <gtest/gtest.h>

#include "engine/scene/scene_file.h"
#include "game/util/float_reflection_tween.h"
#include "game/util/vector2_reflection_tween.h"
#include "game/util/vector3_reflection_tween.h"
#include "tests/tween/tween_test_support.h"

namespace tweentest {
namespace {

using engine::Vec2;
using engine::Vec3;
using piecewise::FloatReflectionTween;
using piecewise::ReflectedMember;
using piecewise::Vector2ReflectionTween;
using piecewise::Vector3ReflectionTween;

// Checks players that tween a member of another component, found by name, and copy the value into
// extra members. Some players are authored as scene text and go through parsing and instantiating,
// others are set up in code with ReflectedMember; from there a play is driven by ticks. Tests
// reach the objects by their place among the roots, so the order Main, Mirror, Player in this text
// matters. Two of its four extras name members that can't be bound and one is null, so just the
// first is written.
constexpr const char* kBoard = R"({"objects": [
  {"name": "Main", "components": [{"type": "Gauge"}]},
  {"name": "Mirror", "components": [{"type": "Gauge"}, {"type": "Gauge"}]},
  {"name": "Player", "components": [{"type": "Vector3ReflectionTween", "fields": {
    "from": [0, 0, 0], "to": [2, 4, 6], "duration": 0.5, "ease": "Linear", "toggle": [true, false, true],
    "valueVector3": {"object": {"ref": "Main"}, "component": "Gauge", "member": "spot"},
    "extraValue": [{"object": {"ref": "Mirror"}, "member": "spot"},
                   {"object": {"ref": "Main"}, "member": "level"},
                   {"object": {"ref": "Mirror"}, "component": "Recorder", "member": "spot"},
                   null]}}]}
]})";

// Make puts a scene text into the running world and returns the roots in file order.
class ReflectionTweenTest : public TweenRun {
 protected:
  engine::InstantiateResult Make(const char* text) {
    auto parsed = engine::ParseSceneText(text, "content/scenes/Board.json");
    // Fatal assertions work just in functions that return void, so a bad text is reported here
    // without stopping the test. Callers check the number of roots or warnings before relying on
    // them.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    auto made = engine::InstantiateFile(parsed, rt.world().activeScene(), nullptr);
    EXPECT_TRUE(made.ok()) << made.error;
    return made;
  }
  // The index chooses between several Gauges on one object, as on Mirror, and must be lower than
  // their number.
  Gauge& GaugeOn(engine::GameObject& o, int index = 0) { return *o.GetComponents<Gauge>()[index]; }
};

TEST_F(ReflectionTweenTest, AnAuthoredPlayerDrivesItsMainMemberAndCopiesIntoTheExtraOnes) {
  auto made = Make(kBoard);
  ASSERT_EQ(made.roots.size(), 3u);
  auto& main = *made.roots[0];
  auto& mirror = *made.roots[1];
  auto* player = made.roots[2]->GetComponent<Vector3ReflectionTween>();
  ASSERT_NE(player, nullptr);
  // A number member for a vector tween, and a component type the object lacks.
  ASSERT_EQ(made.warnings.size(), 2u);
  EXPECT_NE(made.warnings[0].find("extraValue/1"), std::string::npos) << made.warnings[0];
  EXPECT_NE(made.warnings[0].find("\"level\""), std::string::npos) << made.warnings[0];
  EXPECT_NE(made.warnings[1].find("\"Recorder\""), std::string::npos) << made.warnings[1];
  // Entries that can't be bound keep their places, so the indexes still match those in the file.
  ASSERT_EQ(player->extraValue.size(), 4u);
  EXPECT_TRUE(player->extraValue[0].exists());
  EXPECT_FALSE(player->extraValue[1].exists());
  // The entry names no component, so the search takes the first one on Mirror that has the field.
  EXPECT_EQ(player->extraValue[0].target(), &GaugeOn(mirror))
      << "the first component with the field";
  EXPECT_EQ(player->toggle.axes, (std::array<bool, 3>{true, false, true}));

  Ticks(15);  // Start plays it on the first frame
  // Half a second is 30 ticks, so after 15 the y value is half-way from 0 to 4.
  EXPECT_NEAR(GaugeOn(main).spot.y, 2, 1e-4f);
  EXPECT_EQ(GaugeOn(mirror).spot, GaugeOn(main).spot);
  // Mirror's second Gauge has the same field but was not the one chosen, so it must stay at zero.
  EXPECT_EQ(GaugeOn(mirror, 1).spot, Vec3());
  Ticks(15);
  EXPECT_EQ(GaugeOn(main).spot, Vec3(2, 4, 6));
  EXPECT_EQ(GaugeOn(mirror).spot, Vec3(2, 4, 6));
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ReflectionTweenTest, ABadEaseOrMemberInTheFileWarnsAndThePlayerIsStillMade) {
  // Both faults are in one component: an unknown ease name and a misspelt member. Each gets its
  // own warning and neither prevents the player from being made.
  auto made = Make(R"({"objects": [
    {"name": "Main", "components": [{"type": "Gauge"}]},
    {"name": "Fader", "components": [{"type": "FloatReflectionTween", "fields": {
      "ease": "Wobbly", "to": 1, "duration": 0.5,
      "valueFloat": {"object": {"ref": "Main"}, "member": "levl"}}}]}
  ]})");
  ASSERT_EQ(made.warnings.size(), 2u);
  EXPECT_NE(made.warnings[0].find("Wobbly"), std::string::npos) << made.warnings[0];
  EXPECT_NE(made.warnings[0].find("Fader"), std::string::npos) << made.warnings[0];
  EXPECT_NE(made.warnings[1].find("/valueFloat"), std::string::npos) << made.warnings[1];
  auto* fader = made.roots[1]->GetComponent<FloatReflectionTween>();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->ease, engine::kDefaultEase);
  EXPECT_FALSE(fader->valueFloat.exists());
  // 40 ticks are more than the 30 that the play lasts, so its start, steps and end all run without
  // a member to write to.
  Ticks(40);  // plays into nothing
  EXPECT_EQ(fader->current(), 0);
}

TEST_F(ReflectionTweenTest, SavedPlayersLoadBackPointingAtTheCopiesOfTheirMembers) {
  auto made = Make(kBoard);
  engine::Json saved = engine::SaveObjects(made.roots);
  // The index 2 relies on the saved objects keeping the order of the roots.
  const auto& fields = saved["objects"][2]["components"][0]["fields"];
  EXPECT_EQ(
      fields["valueVector3"],
      (engine::Json{{"object", {{"ref", "Main"}}}, {"component", "Gauge"}, {"member", "spot"}}));
  EXPECT_EQ(fields["ease"], "Linear");
  EXPECT_TRUE(fields["extraValue"][1].is_null()) << "an unset member is written as none";

  // The copy is made beside the originals, so the scene now holds two objects named Main.
  // Comparing addresses below shows that the references bind to the objects of the copy and not to
  // the older ones of the same name.
  auto copy = engine::InstantiateFile(engine::ParseSceneText(saved.dump(), "copy"),
                                      rt.world().activeScene(), nullptr);
  ASSERT_TRUE(copy.ok()) << copy.error;
  auto* player = copy.roots[2]->GetComponent<Vector3ReflectionTween>();
  EXPECT_EQ(player->valueVector3.target(), &GaugeOn(*copy.roots[0]));
  EXPECT_EQ(player->extraValue[0].target(), &GaugeOn(*copy.roots[1]));
}

TEST_F(ReflectionTweenTest, WithTheMainTargetGoneTheValueReadsZeroAndOnlyLiveExtrasAreWritten) {
  auto& a = *piece.AddComponent<Gauge>();
  auto& b = *rt.world().CreateObject("B").AddComponent<Gauge>();
  auto& cObject = rt.world().CreateObject("C");
  auto& c = *cObject.AddComponent<Gauge>();
  auto* tween = rt.world().CreateObject("Tween").AddComponent<FloatReflectionTween>();
  // With automatic play on, the tick further down would start a tween that writes into the same
  // members and spoils the readings.
  tween->playOnStart = false;
  tween->valueFloat = ReflectedMember<float>(a, "level");
  tween->extraValue = {ReflectedMember<float>(b, "level"), ReflectedMember<float>(c, "level")};

  a.level = 7;
  // The current value comes from the main member, while setting it writes to the main member and
  // the extras alike.
  EXPECT_EQ(tween->current(), 7);
  tween->SetCurrent(2);
  EXPECT_EQ(a.level, 2);
  EXPECT_EQ(b.level, 2);
  EXPECT_EQ(c.level, 2);

  // The flag destroys this component at once, while the object on the next line lasts until the
  // end of the tick. Neither a nor c may be read after that, so the last check looks at b alone.
  rt.world().Destroy(a, true);
  rt.world().Destroy(cObject);  // the end of the frame
  rt.Tick();
  EXPECT_FALSE(tween->valueFloat.exists());
  EXPECT_EQ(tween->current(), 0);
  tween->SetCurrent(5);
  // A missing main target doesn't block the write, and neither does the dead extra next to b.
  EXPECT_EQ(b.level, 5);
}

TEST_F(ReflectionTweenTest, MembersMustNameAFieldOfTheRightTypeAndMayBeProperties) {
  auto& g = *piece.AddComponent<Gauge>();
  // The field must have exactly the tween's type; nothing is converted. A member that doesn't
  // match is simply unset, so callers ask exists.
  EXPECT_TRUE(ReflectedMember<float>(g, "level").exists());
  EXPECT_TRUE(ReflectedMember<Vec2>(g, "offset").exists());
  EXPECT_FALSE(ReflectedMember<float>(g, "spot").exists()) << "a vector is not a number";
  EXPECT_FALSE(ReflectedMember<float>(g, "count").exists()) << "an int is not a float";
  EXPECT_FALSE(ReflectedMember<Vec3>(g, "nothing").exists());

  ReflectedMember<float> doubled(g, "doubled");  // a property: read and written through functions
  g.level = 3;
  float read = 0;
  ASSERT_TRUE(doubled.Read(read));
  // The property gives twice the level, so 3 reads as 6, and writing 10 stores 5.
  EXPECT_EQ(read, 6);
  doubled.Write(10);
  EXPECT_EQ(g.level, 5);
}

TEST_F(ReflectionTweenTest, APlayerInterpolatesBetweenItsEndsAndAddsForAdditivePlays) {
  auto& g = *piece.AddComponent<Gauge>();
  auto& host = rt.world().CreateObject("Host");
  auto* slide = host.AddComponent<Vector2ReflectionTween>();
  // Each case below starts its own play, so none may begin by itself.
  slide->playOnStart = false;
  slide->valueVector2 = ReflectedMember<Vec2>(g, "offset");
  slide->fromValue = {0, 0};
  slide->toValue = {4, -2};
  slide->duration = 0.5f;
  slide->ease = engine::Ease::Linear;
  EXPECT_EQ(slide->Addictive({1, 2}, {3, 4}), Vec2(4, 6));

  struct Case {
    const char* name;
    bool additive, fromCurrent;
    Vec2 before, middle, after;
  };
  // The ends are (0, 0) and (4, -2). A plain play ignores the value before it, (9, 9). From the
  // current value, x goes from 2 to 4 and is 3 half-way. An additive play adds the ends to (10,
  // 10): half-way adds (2, -1) and gives (12, 9), and the end is (14, 8).
  const Case cases[] = {
      {"plain", false, false, {9, 9}, {2, -1}, {4, -2}},
      {"from the current value", false, true, {2, 2}, {3, 0}, {4, -2}},
      {"additive: offsets from the current value", true, false, {10, 10}, {12, 9}, {14, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slide->additive = c.additive;
    slide->fromCurrent = c.fromCurrent;
    // The starting value has to be in place before the play, because two of the cases build on it.
    g.offset = c.before;
    slide->Play();
    Ticks(15);
    EXPECT_NEAR(g.offset.x, c.middle.x, 1e-4f);
    EXPECT_NEAR(g.offset.y, c.middle.y, 1e-4f);
    Ticks(15);
    EXPECT_NEAR(g.offset.x, c.after.x, 1e-4f);
    EXPECT_NEAR(g.offset.y, c.after.y, 1e-4f);
  }

  slide->Interpolate(0.25f);  // between the ends of the last play
  // The last play was the additive one, whose x ran from 10 to 14, so a quarter of the way is 11.
  // The ends of that play outlast it.
  EXPECT_NEAR(g.offset.x, 11, 1e-4f);
}

TEST_F(ReflectionTweenTest, APlayerFollowsItsClockAndLoopsAndStopsWithItsComponent) {
  auto& g = *piece.AddComponent<Gauge>();
  auto& host = rt.world().CreateObject("Host");
  auto* fader = host.AddComponent<FloatReflectionTween>();
  fader->valueFloat = ReflectedMember<float>(g, "level");
  fader->toValue = 1;
  fader->duration = 0.5f;
  fader->ease = engine::Ease::Linear;
  // A negative count repeats without end, which is why the player is still playing after more than
  // one pass.
  fader->loops = -1;
  fader->yoyo = true;
  fader->ignoreTimeScale = true;
  // With scaled time standing still, any movement below must come from unscaled time.
  engine::Time::SetTimeScale(0);
  // The first 30 ticks take the level from 0 to 1 and the next 15 bring it half-way back, because
  // yoyo reverses every second pass.
  Ticks(45);
  EXPECT_NEAR(g.level, 0.5f, 1e-4f) << "real time, on the way back of the second loop";
  EXPECT_TRUE(fader->IsPlaying());

  host.SetActive(false);
  EXPECT_FALSE(fader->IsPlaying()) << "disabling stops it";
  host.SetActive(true);
  // A new play is started so that there is a running tween for the destruction to stop.
  fader->Play();
  rt.world().Destroy(*fader);
  // The component is destroyed at the end of a frame, so a few ticks pass before the level is
  // sampled.
  Ticks(3);
  const float held = g.level;
  Ticks(10);
  // A tween still running would change the level by about a third over these ten ticks.
  EXPECT_EQ(g.level, held) << "a destroyed player's tween stops";
}

}  // namespace
}  // namespace tweentest
