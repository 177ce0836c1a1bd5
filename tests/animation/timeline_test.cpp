// The timeline player: values between and beyond the keys, eases, playing with game time,
// holding and looping, pausing and stopping, what each property moves, missing targets,
// and tracks read from (and refused by) template files.

#include "engine/animation/timeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/store/store_test_support.h"

namespace timelinetest {
namespace {

namespace fs = std::filesystem;
using engine::Ease;
using engine::Timeline;
using engine::TimelineKey;
using engine::TimelineProperty;
using engine::TimelineTrack;
using engine::Vec2;
using engine::Vec3;

// Frames of 1/8 s, so that times add up exactly.
engine::RuntimeOptions EighthSecondFrames() {
  engine::RuntimeOptions options;
  // An eighth of a second is a power of two, so sums such as 0.375, and the 0.0625 of a frame at
  // half speed, have no rounding error and the tests can compare times for equality.
  options.fixedFrameSeconds = 0.125f;
  return options;
}

// A line counts once however often the fragment occurs in it. The log is shared by the whole
// process, so the count means something only after the fixture, or the test itself, has cleared
// it.
int LogCount(engine::LogLevel level, const std::string& fragment) {
  int n = 0;
  for (const auto& line : engine::Log::Lines())
    n += line.level == level && line.text.find(fragment) != std::string::npos;
  return n;
}

TEST(TimelineTrackTest, HoldsBeforeAndAfterItsKeysAndEasesTheWayBetween) {
  // 2 until 0.5, linearly to 4 at 1.5, back to 0 at 2.5 with OutBack, then a jump to 8.
  const TimelineTrack track{
      "",
      TimelineProperty::Rotation,
      {{0.5f, {2, 0}}, {1.5f, {4, 0}}, {2.5f, {0, 0}, Ease::OutBack}, {2.5f, {8, 0}}}};
  // Time 2.0 lies halfway between the keys at 1.5 and 2.5. The ease that applies is that of the
  // key being approached, so OutBack stands on the key at 2.5 and shapes the way from 4 to 0.
  const float backHalf = 4 + (0 - 4) * engine::EaseValue(Ease::OutBack, 0.5f);
  // Time 1.0 is halfway from 2 to 4 and gives 3. Two keys share 2.5, and there the later one in
  // the list counts, so the value is already 8 and not 0. Times 0 and 9 lie outside the keys and
  // take the nearest one's value.
  struct {
    double time;
    float value;
  } cases[] = {{0, 2}, {0.5, 2}, {1.0, 3}, {1.5, 4}, {2.0, backHalf}, {2.5, 8}, {9, 8}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(track.ValueAt(c.time).x, c.value) << c.time;
  // A straight line from 4 to 0 would be at 2 here, so a value under 1.9 shows that the curve was
  // used. Without this check the expected value, which comes from EaseValue itself, would also
  // pass with an ease that does nothing.
  EXPECT_LT(backHalf, 1.9f) << "the ease is applied, not a straight line";
  EXPECT_FLOAT_EQ(track.duration(), 2.5f);
}

// A screen with parts to move: a plain object, a UI panel with a canvas group over its own
// image, a bare image and a sprite.
class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    engine::Log::Clear();
    screen = &rt.world().CreateObject("Screen");
    part = &Child("Part");
    // The z values differ from the usual 1 and 0, so that a track which wrongly writes z shows up
    // in the comparisons of whole vectors.
    part->SetLocalScale({1, 1, 3});
    part->SetLocalPosition({0, 0, 5});
    engine::GameObject& panelObject = Child("Panel");
    rect = panelObject.AddComponent<engine::RectTransform>();
    // The group and the image sit on the same object, which gives an Alpha track two things it
    // could fade. EachPropertyMovesWhatItNames checks which of them it takes.
    panel = panelObject.AddComponent<engine::CanvasGroup>();
    panelImage = panelObject.AddComponent<engine::Image>();
    badge = Child("Badge").AddComponent<engine::Image>();
    dot = Child("Deep").AddComponent<engine::SpriteRenderer>();
    timeline = screen->AddComponent<Timeline>();
    // The timeline has no tracks yet and nobody has called Play, so this frame moves nothing and
    // leaves the time at 0 for the tests.
    rt.Tick();  // started
  }

  // Everything hangs below the screen, which carries the timeline, and the tracks name their
  // targets by path from there: "Part", not "Screen/Part".
  engine::GameObject& Child(const std::string& name) {
    return rt.world().CreateObject(name, screen);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick();
  }
  // With the default length of one second the x scale equals the time in seconds, so a test can
  // read from the part which moment was last applied. Playing it through takes eight frames.
  static TimelineTrack ScaleUp(const std::string& target, float seconds = 1) {
    return {target, TimelineProperty::Scale, {{0, {0, 0}}, {seconds, {1, 1}}}};
  }

  // The pointers below refer to objects in this runtime's world and own nothing. They are set in
  // the constructor's body, after their null initialisers have run.
  engine::Runtime rt{EighthSecondFrames()};
  engine::GameObject* screen = nullptr;
  engine::GameObject* part = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::CanvasGroup* panel = nullptr;
  engine::Image* panelImage = nullptr;
  engine::Image* badge = nullptr;
  engine::SpriteRenderer* dot = nullptr;
  Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, PlaysWithGameTimeThenHoldsTheLastFrameAndCallsOnEndOnce) {
  timeline->tracks = {ScaleUp("Part")};
  int ends = 0;
  timeline->onEnd.AddListener([&] { ++ends; });
  Frames(2);
  EXPECT_EQ(part->localScale(), (Vec3{1, 1, 3})) << "nothing moves before Play";

  timeline->Play();
  EXPECT_EQ(part->localScale(), (Vec3{0, 0, 3})) << "Play shows where it starts at once";
  // Four frames of 0.125 s make 0.5 s, and the scale is halfway from 0 to 1.
  Frames(4);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.5);
  EXPECT_FLOAT_EQ(part->localScale().x, 0.5f);
  // At half speed a frame adds 0.0625 s, so two frames take the time from 0.5 to 0.625. The time
  // scale is static and must go back to 1 before the next frames are counted.
  engine::Time::SetTimeScale(0.5f);
  Frames(2);
  engine::Time::SetTimeScale(1);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.625) << "game time, scaled";
  // These two frames reach 0.875, still short of the end. The single frame after them lands
  // exactly on 1, which pins the end of playing and the call of onEnd to that frame.
  Frames(2);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(ends, 0);
  Frames(1);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_DOUBLE_EQ(timeline->time(), 1);
  EXPECT_EQ(part->localScale(), (Vec3{1, 1, 3}));
  EXPECT_EQ(ends, 1);
  // Frames after the end neither move the time past the duration nor call onEnd again.
  Frames(4);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(timeline->time(), 1);
}

TEST_F(TimelineTest, ALoopStartsAgainFromZeroAndCallsOnEndEachTimeRound) {
  timeline->tracks = {ScaleUp("Part")};
  timeline->wrapMode = engine::TimelineWrap::Loop;
  int ends = 0;
  timeline->onEnd.AddListener([&] { ++ends; });
  timeline->Play();
  // Ten frames are 1.25 s on a track of one second. The quarter second beyond the end carries into
  // the next round, so the time is 0.25 and not 0. Eight more frames are one whole round and come
  // back to the same time with a second call.
  Frames(10);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_DOUBLE_EQ(timeline->time(), 0.25);
  EXPECT_FLOAT_EQ(part->localScale().x, 0.25f);
  EXPECT_EQ(ends, 1);
  Frames(8);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.25);
  EXPECT_EQ(ends, 2);
}

TEST_F(TimelineTest, PauseKeepsTheTimeStopRewindsAndAFinishedTimelinePlaysAgain) {
  timeline->tracks = {ScaleUp("Part")};
  timeline->Play();
  Frames(2);
  timeline->Pause();
  Frames(3);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.25);
  // Play after Pause goes on from the kept 0.25, and one frame makes it 0.375. The three paused
  // frames count for nothing.
  timeline->Play();
  Frames(1);
  EXPECT_DOUBLE_EQ(timeline->time(), 0.375);

  // Stop sets the time back but does not apply the tracks, so the part keeps the scale of the last
  // frame played. A caller who wants to see the start must ask for it.
  timeline->Stop();
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_DOUBLE_EQ(timeline->time(), 0);
  EXPECT_FLOAT_EQ(part->localScale().x, 0.375f) << "Stop moves nothing";

  timeline->SetTime(7);
  EXPECT_DOUBLE_EQ(timeline->time(), 1) << "clamped to the duration";
  timeline->SetTime(-2);
  EXPECT_DOUBLE_EQ(timeline->time(), 0);
  // Playing from the very end would finish at once, so Play starts over from 0 here and shows the
  // first key immediately.
  timeline->SetTime(1);
  timeline->Play();
  EXPECT_DOUBLE_EQ(timeline->time(), 0) << "a held timeline at its end starts over";
  EXPECT_FLOAT_EQ(part->localScale().x, 0);
}

TEST_F(TimelineTest, EachPropertyMovesWhatItNames) {
  const auto key = [](float time, Vec2 value, Ease ease = Ease::Linear) {
    return TimelineKey{time, value, ease};
  };
  // A track with a single key holds its value at any time. The tracks with two keys are read
  // halfway: position (0, 0) to (4, -2) gives (2, -1), rotation 0 to 90 gives 45, and alpha 0 to
  // 0.5 gives 0.25.
  timeline->tracks = {
      {"Part", TimelineProperty::Scale, {key(0, {2, 3})}},
      {"Part", TimelineProperty::Position, {key(0, {0, 0}), key(1, {4, -2})}},
      {"Part", TimelineProperty::Rotation, {key(0, {0, 0}), key(1, {90, 0})}},
      {"Panel", TimelineProperty::Position, {key(0, {10, 20})}},
      {"Panel", TimelineProperty::Alpha, {key(0, {0, 0}), key(1, {0.5f, 0})}},
      {"Badge", TimelineProperty::Alpha, {key(0, {0, 0}), key(1, {1, 0}, Ease::OutBack)}},
      {"Deep", TimelineProperty::Alpha, {key(0, {0.25f, 0})}},
  };
  timeline->SetTime(0.5);
  // Evaluate applies the tracks at the time just set, with no Play and no frame run, so the values
  // below depend on that time alone.
  timeline->Evaluate();
  EXPECT_EQ(part->localScale(), (Vec3{2, 3, 3})) << "z is left alone";
  EXPECT_EQ(part->localPosition(), (Vec3{2, -1, 5}));
  EXPECT_FLOAT_EQ(part->localRotation(), 45);
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{10, 20})) << "a UI element moves by its anchors";
  EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
  EXPECT_FLOAT_EQ(panelImage->color.a, 1) << "the canvas group takes the alpha";
  // OutBack has already passed 1 halfway along, so the alpha is cut back to 1 before it reaches
  // the colour.
  EXPECT_FLOAT_EQ(badge->color.a, 1) << "an overshooting ease stays within 0..1";
  EXPECT_FLOAT_EQ(dot->color.a, 0.25f);
  // An empty log shows that no track failed to find its target or something on it to move.
  EXPECT_EQ(engine::Log::Lines().size(), 0u);
}

TEST_F(TimelineTest, AMissingTargetIsReportedOnceAndTheOtherTracksStillPlay) {
  // The first track names a path that does not exist. The last one finds its object, but a plain
  // object has nothing that can fade. The good track stands between them, so a failure must not
  // end the pass over the list.
  timeline->tracks = {
      ScaleUp("Nowhere/Part"), ScaleUp("Part"), {"Part", TimelineProperty::Alpha, {{0, {1, 0}}}}};
  timeline->Play();
  Frames(4);
  EXPECT_FLOAT_EQ(part->localScale().x, 0.5f);
  // Two warnings from this timeline in all, one for each faulty track, although the tracks were
  // applied on several frames. The two counts after it show which is which.
  EXPECT_EQ(LogCount(engine::LogLevel::Warning, "Timeline on " + engine::World::PathOf(*screen)),
            2);
  EXPECT_EQ(LogCount(engine::LogLevel::Warning, "no object \"Nowhere/Part\""), 1);
  EXPECT_EQ(LogCount(engine::LogLevel::Warning, "\"Part\" has no canvas group, graphic or sprite"),
            1);
}

// Tracks in template files.
class TimelineFileTest : public ::testing::Test {
 protected:
  TimelineFileTest() {
    engine::Log::Clear();
    fs::create_directories(content.path() / "templates");
    engine::Content::SetRoot(content.path());
    // Templates cached under an earlier content root must not answer for the files this test
    // writes.
    engine::TemplateLibrary::ClearCache();
  }
  ~TimelineFileTest() override {
    // The root and the cache are shared by the whole process, so both are put back for the tests
    // that follow. This body runs before the members are destroyed, while the temporary folder
    // still exists.
    engine::TemplateLibrary::ClearCache();
    engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  }
  // A card with a face, its timeline fields as given.
  engine::TemplateInstance Card(const std::string& fields) {
    // Every call writes the same Card.json, so without this a second call could get the card of
    // the first.
    engine::TemplateLibrary::ClearCache();
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before Instantiate reads it.
    std::ofstream(content.path() / "templates" / "Card.json")
        << R"({"objects":[{"name":"Card","children":[{"name":"Face"}],
               "components":[{"type":"Timeline","fields":)"
        << fields << "}]}]}";
    return engine::TemplateLibrary::Instantiate("Card");
  }

  store_test::TempDir content;
  engine::Runtime rt{EighthSecondFrames()};
};

// A bare number as a scale stands for both axes, so the first key reads as (0, 0). The text must
// also be in the form the engine saves, because the round trip below compares with it.
constexpr const char* kGoodTrack =
    R"({"target": "Face", "property": "scale",
        "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": [1, 2], "ease": "OutBack"}]})";

TEST_F(TimelineFileTest, ReadsItsFieldsPlaysOnAwakeAndSavesTheSameFormat) {
  auto card = Card(std::string(R"({"playOnAwake": true, "wrapMode": "Loop", "tracks": [)") +
                   kGoodTrack + "]}");
  ASSERT_TRUE(card.ok()) << card.error;
  auto* timeline = card.root->GetComponent<Timeline>();
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->wrapMode, engine::TimelineWrap::Loop);
  ASSERT_EQ(timeline->tracks.size(), 1u);
  const TimelineTrack expected{
      "Face", TimelineProperty::Scale, {{0, {0, 0}}, {0.5f, {1, 2}, Ease::OutBack}}};
  EXPECT_EQ(timeline->tracks[0], expected);
  // No frame has run yet: loading the card alone has started the timeline and put the face at its
  // first key, with z left at 1.
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(card.root->FindChild("Face")->localScale(), (Vec3{0, 0, 1}));
  rt.Tick();
  rt.Tick();
  EXPECT_DOUBLE_EQ(timeline->time(), 0.25);

  engine::Json saved = engine::SaveObjects({card.root});
  const engine::Json& fields = saved["objects"][0]["components"][0]["fields"];
  // Both sides are parsed JSON, so spacing does not matter, but the saved track must keep the
  // short value 0 and leave out the first key's default ease.
  EXPECT_EQ(fields["tracks"][0], engine::Json::parse(kGoodTrack));
  EXPECT_EQ(fields["wrapMode"], "Loop");
}

TEST_F(TimelineFileTest, ABadTrackIsDroppedWithTheFileAndThePlaceAndTheOthersStay) {
  // The faulty track follows a good one, so its place in the messages is /tracks/1. The cases name
  // the exact key or field at fault, counted from 0.
  struct {
    const char* track;
    const char* place;
    const char* why;
  } cases[] = {
      {R"({"property": "size", "keys": [{"time": 0, "value": 1}]})", "/tracks/1/property",
       "expected \"scale\""},
      {R"({"property": "scale"})", "/tracks/1/keys", "needs its keys"},
      {R"({"property": "scale", "keys": []})", "/tracks/1/keys", "at least one key"},
      {R"({"property": "scale",
            "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "ease": "Wobbly"}]})",
       "/tracks/1/keys/1/ease", "no ease is called \"Wobbly\""},
      {R"({"property": "rotation", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})",
       "/tracks/1/keys/1/time", "in order of time"},
      {R"({"property": "alpha", "keys": [{"time": 0, "value": 1.5}]})", "/tracks/1/keys/0/value",
       "from 0 to 1"},
      {R"({"property": "position", "keys": [{"time": 0, "value": 3}]})", "/tracks/1/keys/0/value",
       "[x, y]"},
      {R"({"property": "scale", "keys": [{"time": -1, "value": 1}]})", "/tracks/1/keys/0/time",
       "negative"},
      {R"({"target": 4, "property": "scale", "keys": [{"time": 0, "value": 1}]})",
       "/tracks/1/target", "object path"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.track);
    // Cleared on each round, so that the counts of one below belong to this case and not to those
    // before it.
    engine::Log::Clear();
    auto card = Card(std::string(R"({"tracks": [)") + kGoodTrack + ", " + c.track + "]}");
    ASSERT_TRUE(card.ok()) << "a bad track does not refuse the file: " << card.error;
    EXPECT_EQ(card.root->GetComponent<Timeline>()->tracks.size(), 1u);
    const std::string where =
        std::string("content/templates/Card.json at /objects/0/components/0/fields") + c.place;
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, where), 1) << where;
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, c.why), 1) << c.why;
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "the track is dropped"), 1);
    rt.world().Destroy(*card.root, true);
  }
}

// A single faulty track can be dropped, but an object in place of the list leaves no tracks to
// choose from, so the template fails to load and its error names the place.
TEST_F(TimelineFileTest, TracksThatAreNotAListRefuseTheFile) {
  auto card = Card(R"({"tracks": {"target": "Face"}})");
  EXPECT_FALSE(card.ok());
  EXPECT_NE(card.error.find("content/templates/Card.json at /objects/0/components/0/fields/tracks"),
            std::string::npos)
      << card.error;
}

}  // namespace
}  // namespace timelinetest
