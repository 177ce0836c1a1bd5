// The general helpers: object trees and their layers, timeline reset, random choice,
// shuffles, enumerations, cached waits, fire-and-forget tasks and movement.

#include "game/util/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/animation/timeline.h"
#include "engine/content.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/time/main_thread_queue.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/version.h"
#include "game/util/move_controller.h"
#include "game/util/task_utils.h"
#include "game/util/testing.h"
#include "game/util/vell_extensions.h"
#include "game/util/wait_for_second_cache.h"

namespace piecewise {

// The enumerators stand out of numeric order and one is negative, so three possible orders all
// differ: declared (Calm, Happy, Sad), signed (Sad, Happy, Calm) and unsigned (Happy, Calm, Sad).
// A name list sorted by the wrong rule is therefore caught.
enum class Mood : int { Calm = 2, Happy = 0, Sad = -1 };
// Nothing ties this table to the enumerators, so a new Mood needs an entry here too. The parameter
// has no name because only its type matters: it selects the overload, and argument-dependent
// lookup finds it in Mood's namespace.
constexpr auto EnumEntries(Mood) {
  return std::array{std::pair{Mood::Calm, std::string_view("Calm")},
                    std::pair{Mood::Happy, std::string_view("Happy")},
                    std::pair{Mood::Sad, std::string_view("Sad")}};
}

namespace {

TEST(UtilsTest, DestroyChildrenKeepsOnlyTMP) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& parent = rt.world().CreateObject("Parent");
  for (const char* name : {"A", "TMP", "B"}) rt.world().CreateObject(name, &parent);
  Utils::DestroyChildren(parent);
  // The children are counted only after a tick, so the test does not demand that they vanish
  // inside the call itself.
  rt.Tick();
  ASSERT_EQ(parent.childCount(), 1u);
  EXPECT_EQ(parent.GetChild(0)->name(), "TMP");
}

// Matches a part of an Error line, so the words around it may change. It reads everything logged
// since the last Clear, which is why callers clear the log before the step they check.
bool LoggedErrorWith(const std::string& text) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos)
      return true;
  return false;
}

TEST(UtilsTest, SetLayerRecursivelyReachesInactiveDescendantsAndRefusesUnknownNames) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& root = rt.world().CreateObject("Root");
  engine::GameObject& hidden = rt.world().CreateObject("Hidden", &root);
  engine::GameObject& deep = rt.world().CreateObject("Deep", &hidden);
  engine::GameObject& sibling = rt.world().CreateObject("Sibling", &root);
  engine::GameObject& outside = rt.world().CreateObject("Outside");
  // Deep stays active itself but hangs below an inactive parent, so a walk that skips inactive
  // objects would miss both of them.
  hidden.SetActive(false);
  const engine::GameObject* tree[] = {&root, &hidden, &deep, &sibling};

  Utils::SetLayerRecursively(&root, "UI");
  for (const engine::GameObject* o : tree) EXPECT_EQ(o->layer(), 5) << o->name();
  EXPECT_EQ(outside.layer(), 0);

  engine::Log::Clear();
  // A refused name must leave the layers as they were: the whole tree keeps the 5 set above, and
  // the error quotes the name.
  Utils::SetLayerRecursively(&hidden, "Front");
  for (const engine::GameObject* o : tree) EXPECT_EQ(o->layer(), 5) << o->name();
  EXPECT_TRUE(LoggedErrorWith("\"Front\""));

  // Without this the "Front" error from the step before would still be in the log and the check
  // for an empty log would fail.
  engine::Log::Clear();
  Utils::SetLayerRecursively(nullptr, "Pieces");
  Utils::SetLayerRecursively(nullptr, "Front");
  EXPECT_TRUE(engine::Log::Lines().empty()) << "no object: nothing at all";
  // Starting in the middle of the tree shows that the change runs downwards only: Hidden and Deep
  // go to 0 while Root keeps 5.
  Utils::SetLayerRecursively(&hidden, "Default");
  EXPECT_EQ(root.layer(), 5);
  EXPECT_EQ(hidden.layer(), 0);
  EXPECT_EQ(deep.layer(), 0);
}

TEST(UtilsTest, TLResetStopsTheTimelineAndShowsItsFirstFrame) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& screen = rt.world().CreateObject("Screen");
  engine::GameObject& part = rt.world().CreateObject("Part", &screen);
  auto* timeline = screen.AddComponent<engine::Timeline>();
  // One scale track for the child named Part, with a key of 0.25 at time 0 and a key of 1 at time
  // 1.
  timeline->tracks = {
      {"Part", engine::TimelineProperty::Scale, {{0, {0.25f, 0.25f}}, {1, {1, 1}}}}};
  rt.Tick();
  timeline->Play();
  for (int i = 0; i < 30; ++i) rt.Tick();
  ASSERT_TRUE(timeline->isPlaying());
  // The scale must have left 0.25 clearly behind, otherwise finding 0.25 after the reset would
  // prove nothing.
  ASSERT_GT(part.localScale().x, 0.5f);

  Utils::TLReset(timeline);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(timeline->time(), 0);
  // Read before the next tick, so the reset itself has to apply the first key. The keys give x and
  // y only, and z stays 1.
  EXPECT_EQ(part.localScale(), (engine::Vec3{0.25f, 0.25f, 1}));
  rt.Tick();
  EXPECT_EQ(part.localScale(), (engine::Vec3{0.25f, 0.25f, 1})) << "stopped: the frame stays";
  // A null timeline is accepted; the test passes if the call returns.
  Utils::TLReset(nullptr);
}

TEST(UtilsTest, RandomNumberExclusiveAnswersAFreeValueOrMinusOne) {
  engine::Random::Seed(3);
  // The upper bound is not part of the range: 0 to 3 means 0, 1 and 2, so with 0 and 1 excluded
  // every draw must give 2.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Utils::RandomNumberExclusive(0, 3, {0, 1}), 2);
  struct {
    int min, max;
    std::vector<int> excluded;
  } exhausted[] = {{0, 3, {0, 1, 2}}, {0, 3, {2, 1, 0, 0}}, {5, 5, {}}, {3, 0, {3}}};
  // Four ways to have nothing left: all values taken, the same with a repeated entry and in
  // another order, an empty range, and a range whose bounds are reversed.
  for (const auto& c : exhausted)
    EXPECT_EQ(Utils::RandomNumberExclusive(c.min, c.max, c.excluded), -1);
  // Values outside the range do not use up the free ones.
  EXPECT_EQ(Utils::RandomNumberExclusive(0, 3, {0, 1, 7}), 2);
  EXPECT_TRUE(Utils::IsOneOf(3, std::vector<int>{1, 3}));
  EXPECT_FALSE(Utils::IsOneOf(4, std::vector<int>{1, 3}));
}

// A crowded range is answered among its free values, each of them in turn; a range as wide
// as an int's is answered without being listed.
TEST(UtilsTest, RandomNumberExclusiveFindsTheFewFreeValues) {
  engine::Random::Seed(5);
  // Two entries outside the range and a repeated 3 make the list longer than it has effect. With
  // the 37 values added below it holds 41 entries for a range of 40, yet 17 and 39 are still free,
  // so counting entries would give a wrong answer.
  std::vector<int> taken{-4, 40, 3, 3};
  for (int v = 0; v < 40; ++v)
    if (v != 3 && v != 17 && v != 39) taken.push_back(v);
  std::array<int, 3> seen{};
  for (int i = 0; i < 300; ++i) {
    const int v = Utils::RandomNumberExclusive(0, 40, taken);
    ASSERT_TRUE(v == 17 || v == 39) << v;
    ++seen[v == 17 ? 0 : 1];
  }
  // An even choice gives about 150 of the 300 draws to each value, so 100 leaves wide room for
  // chance. The fixed seed keeps the result the same from run to run.
  EXPECT_GT(seen[0], 100);
  EXPECT_GT(seen[1], 100);

  // The distance between these bounds does not fit in an int, so the width has to be worked out in
  // a wider or unsigned type.
  const int low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  for (int i = 0; i < 20; ++i) {
    const int v = Utils::RandomNumberExclusive(low, high, {low, 0, high - 1});
    // The last condition is not about the excluded list: high is the upper bound and so lies
    // outside the range.
    EXPECT_TRUE(v != low && v != 0 && v != high - 1 && v != high) << v;
  }
}

TEST(UtilsTest, ShufflesKeepTheElementsAndLeaveTinyListsAlone) {
  engine::Random::Seed(11);
  for (std::vector<int> tiny : {std::vector<int>{}, std::vector<int>{9}}) {
    std::vector<int> a = tiny, b = tiny;
    Utils::Shuffle(a);
    Utils::Shuffle2(b);
    EXPECT_EQ(a, tiny);
    EXPECT_EQ(b, tiny);
  }
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> a = items, b = items;
  Utils::Shuffle(a);
  Utils::Shuffle2(b);
  // Sorting both copies and comparing them with the original shows that no element was lost, added
  // or doubled. It says nothing about the order the shuffles produced.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, items);
  EXPECT_EQ(b, items);
  std::vector<int> receiver{0};
  Utils::Transfer2List(items, receiver);
  // The items are appended behind what the receiver held, 1 + 8 = 9, so the first of them lands at
  // index 1. The source keeps its 8, which makes this a copy.
  EXPECT_EQ(receiver.size(), 9u);
  EXPECT_EQ(receiver[1], 1);
  EXPECT_EQ(items.size(), 8u);
  const std::vector<int> before = receiver;
  // Plain appending would double the 9 elements to 18.
  Utils::Transfer2List(receiver, receiver);
  EXPECT_EQ(receiver, before) << "a list moved onto itself stays as it is";
}

TEST(UtilsTest, EnumerationsByValueAndName) {
  EXPECT_EQ(EnumUtil::FromEnumToStringArray<Mood>(),
            (std::vector<std::string>{"Happy", "Calm", "Sad"}))
      << "ordered as unsigned numbers: -1 comes last";
  EXPECT_EQ(EnumUtil::FromEnumToArray<Mood>().front(), Mood::Happy);
  EXPECT_EQ(Kestrum::VellExtensions::ToEnum<Mood>("calm"), Mood::Calm);
  // The third argument says whether case is ignored. It is on by default, which is why "calm" was
  // found in the line above.
  EXPECT_FALSE(Kestrum::VellExtensions::ToEnum<Mood>("calm", false));
  EXPECT_FALSE(Kestrum::VellExtensions::ToEnum<Mood>("Angry"));
  std::vector<Mood> seen;
  engine::Random::Seed(5);
  // Two draws a round give 120 picks over three values, so a value missing from the list points to
  // a faulty choice and not to bad luck.
  for (int i = 0; i < 60; ++i) {
    seen.push_back(*Utils::RandomEnumValue<Mood>());
    seen.push_back(*Utils::GetRandomEnumValue<Mood>());
  }
  for (Mood m : {Mood::Calm, Mood::Happy, Mood::Sad})
    EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end());
}

TEST(UtilsTest, ResourcesAlphaAndVersionCode) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  // The loads below take paths relative to this folder, so it has to be set first.
  engine::Content::SetRoot(PIECEWISE_CONTENT_DIR);
  EXPECT_TRUE(Utils::ResourcesLoad<engine::Sprite>("ui/icon_star"));
  EXPECT_FALSE(Utils::ResourcesLoad<engine::Sprite>("ui/no_such_sprite"));

  auto* image = rt.world().CreateObject("Image").AddComponent<engine::Image>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  // The call hands back the very image it was given, so calls can be chained. Only the alpha
  // changes; green keeps its 0.4.
  EXPECT_EQ(&Utils::SetAlpha(*image, 0), image);
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);

  // Each part takes two decimal places: 1 * 10000 + 2 * 100 + 3 = 10203. Missing parts count as 0,
  // so "2" gives 20000, and a text without a number gives 0.
  EXPECT_EQ(Utils::VersionCodeOf("1.2.3"), 10203);
  EXPECT_EQ(Utils::VersionCodeOf("2"), 20000);
  EXPECT_EQ(Utils::VersionCodeOf("x"), 0);
  EXPECT_EQ(Utils::GetVersionCode(), Utils::VersionCodeOf(engine::AppVersion()));
}

TEST(WaitForSecondCacheTest, OneCachedWaitPerDuration) {
  const engine::WaitSeconds& half = WaitForSecondCache::GetWFSCache(0.5f);
  // Addresses are compared, not durations: a second request for 0.5 must return the same object.
  // The named constant in the next line is an object of its own.
  EXPECT_EQ(&half, &WaitForSecondCache::GetWFSCache(0.5f));
  EXPECT_NE(&half, &WaitForSecondCache::WAIT_TIME_HAFT);
  EXPECT_FLOAT_EQ(half.seconds, 0.5f);
  EXPECT_FLOAT_EQ(WaitForSecondCache::WAIT_TIME_ZERO_POINT_THIRTY_FIVE.seconds, 0.35f);
  EXPECT_FLOAT_EQ(WaitForSecondCache::WAIT_REAL_THREE.seconds, 3);
}

TEST(TaskUtilsTest, AFailedTaskIsReportedOnTheMainThreadNotToTheCaller) {
  engine::Log::Clear();
  std::promise<void> failing;
  // The future is handed over before the promise fails, so the watcher starts with a task that is
  // still unfinished.
  TaskUtils::PlayTask(failing.get_future());
  failing.set_exception(std::make_exception_ptr(std::runtime_error("disk full")));
  bool reported = false;
  // The report comes from another thread at an unknown moment. Up to 200 rounds of 5 ms give it
  // about a second, and the loop ends as soon as the line is seen.
  for (int i = 0; i < 200 && !reported; ++i) {
    engine::MainThreadQueue::Drain();
    for (const auto& line : engine::Log::Lines())
      reported = reported || (line.level == engine::LogLevel::Error &&
                              line.text.find("disk full") != std::string::npos);
    if (!reported) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(reported);
}

// A task still running when the game quits reports nothing afterwards: the watcher is
// joined at quit, and nothing reaches the main-thread queue once the runtime is gone.
TEST(TaskUtilsTest, ATaskStillRunningAtQuitReportsNothingAfterwards) {
  engine::Log::Clear();
  // Declared outside the block so that it outlives the runtime; the task is then still pending
  // during the whole shutdown.
  std::promise<void> slow;
  {
    engine::Runtime rt{engine::RuntimeOptions{}};
    TaskUtils::PlayTask(slow.get_future());
    // The promise is not yet fulfilled here, so a shutdown that waited for the task itself would
    // hang the test.
    rt.Quit();
  }
  slow.set_exception(std::make_exception_ptr(std::runtime_error("late failure")));
  // Leaves a watcher that wrongly survived enough time to queue its report, which the drain below
  // would then bring into the log.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  engine::MainThreadQueue::Drain();
  for (const auto& line : engine::Log::Lines())
    EXPECT_EQ(line.text.find("late failure"), std::string::npos) << line.text;

  // The next run's tasks are watched again.
  engine::Log::Clear();
  std::promise<void> failing;
  TaskUtils::PlayTask(failing.get_future());
  failing.set_exception(std::make_exception_ptr(std::runtime_error("second run")));
  bool reported = false;
  for (int i = 0; i < 200 && !reported; ++i) {
    engine::MainThreadQueue::Drain();
    for (const auto& line : engine::Log::Lines())
      reported = reported || line.text.find("second run") != std::string::npos;
    if (!reported) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(reported);
}

TEST(MoveControllerTest, MovesRotatesAndLooksAt) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  // One tick comes first so that deltaTime holds a frame's step when Move uses it.
  rt.Tick();
  auto* mover = rt.world().CreateObject("Mover").AddComponent<MoveController>();
  mover->LoadSpeed(2);
  mover->Move({1, 0, 0});
  // The distance is direction * speed * deltaTime, here 1 * 2 * deltaTime.
  EXPECT_FLOAT_EQ(mover->gameObject().position().x, engine::Time::deltaTime() * 2);
  mover->Rotate({0, 0, 30});
  EXPECT_FLOAT_EQ(mover->gameObject().localRotation(), 30);
  engine::GameObject& target = rt.world().CreateObject("Target");
  // Placed relative to where Move left the mover, so the target lies exactly to the right whatever
  // the frame time was.
  target.SetPosition({mover->gameObject().position().x + 5, 0, 0});
  mover->LookAt(target);
  // The angle is absolute: the 30 degrees set by Rotate are replaced, not added to.
  EXPECT_FLOAT_EQ(mover->gameObject().rotation(), -90) << "up turned to the right";
}

TEST(TestingComponentTest, GLogsTheShortBuildOncePerPressAndSurvivesSceneLoads) {
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& holder = rt.world().CreateObject("Testing");
  holder.AddComponent<Testing>();
  // Adding the component is enough to move its object into the scene that outlives scene loads.
  EXPECT_EQ(holder.scene(), &rt.world().survivors());
  engine::Log::Clear();
  auto count = [] {
    int n = 0;
    // The whole line must equal the text, and each match adds 1, since a bool counts as 0 or 1.
    for (const auto& line : engine::Log::Lines()) n += line.text == "1.0.";
    return n;
  };
  rt.Tick();
  EXPECT_EQ(count(), 0);
  engine::Input::FeedKeyDown('G');
  rt.Tick();
  // A second tick without a new press must not log again, so the count stays at 1.
  rt.Tick();
  EXPECT_EQ(count(), 1);
  engine::Input::FeedKeyDown('h');
  rt.Tick();
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(engine::Input::GetKeyDown('g'));
}

}  // namespace
}  // namespace piecewise
