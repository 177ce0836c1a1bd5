// The animator that lifts and settles pieces: what a trigger plays on the object and its
// shadow, a trigger cutting short another, its tweens surviving a kill of the object's own,
// the game's paper piece file, and the messages for unknown or broken animations.

#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_controllers.h"
#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "tests/store/store_test_support.h"

namespace animationtest {
namespace {

namespace fs = std::filesystem;
using engine::Animator;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

// Linear easing makes values in mid-flight easy to work out. UnDrag gives its shadow an alpha but
// no offset, which the first test relies on.
constexpr const char* kLift = R"({"triggers": {
  "Drag": {"duration": 0.2, "ease": "Linear", "scale": 1.5, "raise": 20,
           "shadow": {"alpha": 0.4, "offset": [0.1, -0.2]}},
  "UnDrag": {"duration": 0.1, "ease": "Linear", "scale": 1.0, "raise": 0,
             "shadow": {"alpha": 0}}}})";

// Gives each test its own content folder with the "lift" animations in it, a runtime, and helpers
// to build a piece, pass time and count warnings.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    engine::Log::Clear();
    // An ofstream does not create directories, so this comes before the first WriteAnimations.
    fs::create_directories(content.path() / "animations");
    engine::Content::SetRoot(content.path());
    WriteAnimations("lift", kLift);
  }
  // The root is global; later tests in the same process expect the shipped content.
  ~AnimatorTest() override { engine::Content::SetRoot(PIECEWISE_CONTENT_DIR); }

  void WriteAnimations(const std::string& name, const std::string& text) {
    std::ofstream(content.path() / "animations" / (name + ".json")) << text;
  }
  // A piece at scale 2 with a sprite and a shadow child.
  Animator& Piece(const std::string& controller = "lift", bool withShadow = true) {
    engine::GameObject& o = rt.world().CreateObject("Piece");
    // A rest scale other than 1 tells a factor from an absolute value: 1.5 must lead to 3, not to
    // 1.5.
    o.SetLocalScale({2, 2, 1});
    o.AddComponent<SpriteRenderer>()->sortingOrder = 3;
    if (withShadow) {
      engine::GameObject& s = rt.world().CreateObject("Shadow", &o);
      // The small z lets the tests see that an offset, which has only x and y, leaves the depth
      // alone.
      s.SetLocalPosition({0, 0, 0.01f});
      // The member follows the latest piece built with a shadow; an earlier piece's shadow is no
      // longer reachable through it.
      shadow = s.AddComponent<SpriteRenderer>();
      shadow->sortingOrder = 3;
      shadow->color.a = 0;
    }
    Animator* a = o.AddComponent<Animator>();
    a->controller = controller;
    return *a;
  }
  void Seconds(float s) {
    // Counts on 60 ticks to a second and rounds to the nearest: 0.25 s is 15 ticks, 0.1 s is 6.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) rt.Tick();
  }
  // Counts lines, not occurrences, and only at warning level, so "reported once" can be checked as
  // exactly 1.
  static int Warnings(const std::string& fragment) {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
      n += line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos;
    return n;
  }

  // Declared before the runtime and so destroyed after it: the folder is still there while the
  // runtime shuts down.
  store_test::TempDir content;
  engine::Runtime rt{engine::RuntimeOptions{}};
  SpriteRenderer* shadow = nullptr;
};

TEST_F(AnimatorTest, ATriggerAnimatesTheObjectsScaleAndItsShadowThenSettlesBack) {
  Animator& a = Piece();
  engine::GameObject& o = a.gameObject();
  auto* sprite = o.GetComponent<SpriteRenderer>();

  a.SetTrigger("Drag");
  // The raise is added to the order the piece started with, 3 + 20, and no tick has run yet.
  EXPECT_EQ(sprite->sortingOrder, 23) << "raised at once";
  EXPECT_EQ(shadow->sortingOrder, 23);
  Seconds(0.1f);
  // 6 of the 12 ticks take the scale from 2 to 2.5. A tick is worth about 0.083, so the tolerance
  // is less than one frame.
  EXPECT_NEAR(o.localScale().x, 2.5f, 0.05f) << "half way, linear";
  EXPECT_TRUE(a.isPlaying());
  // 15 ticks in all, past the 12 that Drag lasts.
  Seconds(0.15f);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(o.localScale(), (Vec3{3, 3, 1.5f})) << "a factor of the object's own scale";
  EXPECT_FLOAT_EQ(shadow->color.a, 0.4f);
  EXPECT_EQ(shadow->gameObject().localPosition(), (Vec3{0.1f, -0.2f, 0.01f}));

  // UnDrag's factor of 1 must lead back to 2: factors apply to the rest scale, not to the 3 the
  // piece has reached.
  a.SetTrigger("UnDrag");
  Seconds(0.15f);
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(shadow->color.a, 0);
  EXPECT_EQ(shadow->gameObject().localPosition(), (Vec3{0.1f, -0.2f, 0.01f}))
      << "a trigger leaves alone what it does not name";
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_EQ(shadow->sortingOrder, 3);
  // The name stays after the animation has ended; isPlaying is what tells whether it still runs.
  EXPECT_EQ(a.currentTrigger(), "UnDrag");
}

TEST_F(AnimatorTest, ATriggerStartsFromWhereTheOneItCutsShortHadGot) {
  Animator& a = Piece();
  engine::GameObject& o = a.gameObject();
  a.SetTrigger("Drag");
  Seconds(0.1f);
  // About 2.5, half way through Drag.
  const float reached = o.localScale().x;
  a.SetTrigger("UnDrag");
  rt.Tick();
  EXPECT_LT(o.localScale().x, reached);
  // One tick of UnDrag covers a sixth of the way from 2.5 to 2, about 0.08. A jump to the rest
  // scale would drop 0.5 and fail here.
  EXPECT_GT(o.localScale().x, reached - 0.25f) << "no jump back to the rest scale";
  Seconds(0.15f);
  EXPECT_EQ(o.localScale(), (Vec3{2, 2, 1}));
}

TEST_F(AnimatorTest, KillingTheObjectsOwnTweensLeavesTheAnimationPlaying) {
  Animator& a = Piece();
  engine::GameObject& o = a.gameObject();
  // Lasts a full second, so it is still running when the kill comes one tick later.
  engine::Tween::Move(o, {4, 0, 0}, 1);
  a.SetTrigger("Drag");
  rt.Tick();
  // KillAll returns how many tweens it ended; a count of 2 would mean the animator's scale tween
  // had been caught as well.
  EXPECT_EQ(engine::Tween::KillAll(o), 1) << "only the move belongs to the object";
  Seconds(0.25f);
  EXPECT_EQ(o.localScale(), (Vec3{3, 3, 1.5f}));
}

TEST_F(AnimatorTest, TheGamesPaperPieceAnimationsReadCleanly) {
  // Opened by its full path in the shipped folder, since the content root points at the test's
  // own.
  std::ifstream in(fs::path(PIECEWISE_CONTENT_DIR) / "animations" / "paper_piece.json");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto parsed = engine::ParseAnimatorController(text, "paper_piece.json");
  ASSERT_TRUE(parsed.controller) << parsed.error;
  // A controller can come back along with problems, so having one does not yet mean the file read
  // without complaint.
  EXPECT_TRUE(parsed.problems.empty());
  const engine::TriggerAnimation* lift = parsed.controller->Find("Drag");
  const engine::TriggerAnimation* settle = parsed.controller->Find("UnDrag");
  ASSERT_TRUE(lift && settle);
  // The fallbacks in these checks are values that fail them, so a part missing from the file
  // cannot pass as a right one.
  EXPECT_FLOAT_EQ(lift->scale.value_or(0), 1.06f);
  EXPECT_GT(lift->shadow.alpha.value_or(0), 0);
  EXPECT_FLOAT_EQ(settle->scale.value_or(0), 1.0f);
  EXPECT_FLOAT_EQ(settle->shadow.alpha.value_or(1), 0);
  EXPECT_EQ(settle->raise.value_or(-1), 0);
}

TEST_F(AnimatorTest, UnknownAnimationsAreReportedOnceWithTheObjectAndNothingPlays) {
  struct Case {
    const char* what;
    std::string controller;
    const char* trigger;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"no such file", "missing", "Drag", "content/animations/missing.json"},
      {"no such trigger", "lift", "Jump", "the trigger \"Jump\" is not in"},
      {"no controller set", "", "Drag", "no controller is set"},
      {"a name that leaves its folder", "../lift", "Drag", "not a usable animations file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    Animator& a = Piece(c.controller);
    // Set twice, as a repeated trigger must not repeat the warning.
    a.SetTrigger(c.trigger);
    a.SetTrigger(c.trigger);
    Seconds(0.3f);
    // One warning naming the object and one with the expected text: a second, different complaint
    // from this animator would break the count.
    EXPECT_EQ(Warnings("Animator on " + engine::World::PathOf(a.gameObject()) + ": "), 1);
    EXPECT_EQ(Warnings(c.expected), 1);
    EXPECT_EQ(a.gameObject().localScale(), (Vec3{2, 2, 1}));
    // A trigger that could not be played does not become the current one.
    EXPECT_EQ(a.currentTrigger(), "");
    // Destroyed at once, so the next case does not share the world with this piece.
    rt.world().Destroy(a.gameObject(), /*immediate=*/true);
  }
}

TEST_F(AnimatorTest, WithoutAShadowTheRestStillPlaysAndTheMissingShadowIsReported) {
  Animator& a = Piece("lift", /*withShadow=*/false);
  a.SetTrigger("Drag");
  // The second trigger checks two things: the missing shadow is still reported once, and the scale
  // ends at 3 rather than growing by another factor of 1.5 to 4.5.
  a.SetTrigger("Drag");
  Seconds(0.25f);
  EXPECT_EQ(a.gameObject().localScale(), (Vec3{3, 3, 1.5f}));
  EXPECT_EQ(Warnings("no child \"Shadow\""), 1);
}

TEST_F(AnimatorTest, BrokenFilesAreReportedWithTheFileAndThePlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // in the error or a problem
    bool refused;          // the whole file
    // Whether Drag can still be found; looked at only when the file was not refused. A bad value
    // drops its trigger, while an unknown key is just ignored.
    bool dragKept;
  };
  // In the nesting case the 32 characters before the brackets open three objects, so the 126th
  // bracket opens level 129, at column 32 + 126 = 158. 1e400 is beyond the range of a double,
  // about 1.8e308.
  const std::vector<Case> cases{
      {"not JSON", R"({"triggers": {"Drag": )", "x.json: not valid JSON", true, false},
      {"number no double holds", "{\"triggers\": {\"Drag\":\n {\"duration\": 1e400}}}",
       "x.json: not valid JSON at line 2, column", true, false},
      {"nested too deep", R"({"triggers": {"Drag": {"scale": )" + std::string(100000, '['),
       "x.json: not valid JSON at line 1, column 158: nested more than 128 deep", true, false},
      {"no triggers", R"({"Drag": {}})", "x.json: expected {\"triggers\"", true, false},
      {"negative duration", R"({"triggers": {"Drag": {"duration": -1}, "UnDrag": {}}})",
       "x.json: /triggers/Drag/duration: a duration cannot be negative; the trigger is dropped",
       false, false},
      {"unknown ease", R"({"triggers": {"Drag": {"ease": "Bouncy"}}})",
       "/triggers/Drag/ease: no ease is called \"Bouncy\"", false, false},
      {"alpha out of range", R"({"triggers": {"Drag": {"shadow": {"alpha": 2}}}})",
       "/triggers/Drag/shadow/alpha", false, false},
      {"short offset", R"({"triggers": {"Drag": {"shadow": {"offset": [1]}}}})",
       "/triggers/Drag/shadow/offset: expected [x, y]", false, false},
      {"fractional raise", R"({"triggers": {"Drag": {"raise": 1.5}}})", "/triggers/Drag/raise",
       false, false},
      {"misspelt key", R"({"triggers": {"Drag": {"scael": 2}}})",
       "/triggers/Drag/scael: not a part of a trigger; ignored", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parsed = engine::ParseAnimatorController(c.text, "x.json");
    // Error and problems are joined so that one expected text can match either, and a failure
    // prints them all.
    std::string all = parsed.error;
    for (const auto& p : parsed.problems) all += "\n" + p;
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    EXPECT_EQ(parsed.controller == nullptr, c.refused);
    if (parsed.controller) {
      EXPECT_EQ(parsed.controller->Find("Drag") != nullptr, c.dragKept);
    }
  }
}

TEST_F(AnimatorTest, AFilesProblemsAreLoggedOnceForAllItsAnimators) {
  // Drag is sound and UnDrag has a string for its duration, so the file loads with one trigger
  // dropped.
  WriteAnimations("odd", R"({"triggers": {"Drag": {"duration": 0.1, "scale": 1.5},
                                           "UnDrag": {"duration": "slow"}}})");
  Animator& first = Piece("odd");
  Animator& second = Piece("odd");
  first.SetTrigger("Drag");
  second.SetTrigger("Drag");
  // Two animators have used the file by now, yet its problem appears once.
  EXPECT_EQ(Warnings("content/animations/odd.json: /triggers/UnDrag/duration"), 1);
  Seconds(0.2f);
  EXPECT_EQ(second.gameObject().localScale(), (Vec3{3, 3, 1.5f})) << "the good trigger plays";
  second.SetTrigger("UnDrag");
  // To the animator a dropped trigger is the same as one the file never had.
  EXPECT_EQ(Warnings("the trigger \"UnDrag\" is not in content/animations/odd.json"), 1);
}

}  // namespace
}  // namespace animationtest
