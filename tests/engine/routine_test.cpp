// Routines: waits in frames, game and real seconds, nesting, and stopping with the owner.

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/time/main_thread_queue.h"
#include "engine/time/time.h"
#include "tests/engine/test_components.h"

namespace enginetest {
namespace {

using engine::Routine;

// Logs one entry after each wait, so the size of the log tells how far it has got: 1 before the
// first wait, 2 after the frame, 3 after the game time and 4 after the real time.
Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await engine::NextFrame{};
  log.push_back("frame");
  co_await engine::WaitSeconds{0.5f};
  log.push_back("half-second");
  co_await engine::WaitRealSeconds{0.1f};
  log.push_back("real");
}

// Waits on another routine. The inner one starts within the same call, and this one goes on only
// once the inner one has finished.
Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer");
  co_await Steps(log);
  log.push_back("outer-end");
}

class RoutineTest : public ::testing::Test {
 protected:
  // Ticks until the log holds the given number of entries and returns how many ticks that took.
  // The limit ends the loop if a routine never resumes, so the test fails on the count instead of
  // hanging.
  int TicksUntil(const std::vector<std::string>& log, std::size_t size, int limit = 600) {
    int ticks = 0;
    while (log.size() < size && ticks < limit) {
      rt.Tick();
      ++ticks;
    }
    return ticks;
  }
  // Has to stay the first member: the owner and its component are created in this runtime's world,
  // and members are built in the order they are declared.
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::GameObject& owner = rt.world().CreateObject("Owner");
  Recorder* component = owner.AddComponent<Recorder>();
};

TEST_F(RoutineTest, WaitsResumeOnTheRightFrames) {
  std::vector<std::string> log;
  component->StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "start"})) << "runs at once up to its first wait";
  EXPECT_EQ(TicksUntil(log, 3), 1);
  EXPECT_EQ(TicksUntil(log, 4), 30) << "0.5 s at 60 frames a second";
  engine::Time::SetTimeScale(0);
  // 0.1 s at 60 frames a second is 6 ticks. Both "real" and "outer-end" fall within them, so the
  // outer routine resumes without costing another frame.
  EXPECT_EQ(TicksUntil(log, 6), 6) << "real time ignores the time scale";
  EXPECT_EQ(log.back(), "outer-end");
  // The scale is set through a static call and not on this fixture's runtime, so it is put back by
  // hand.
  engine::Time::SetTimeScale(1);
}

TEST_F(RoutineTest, StopsWhenTheOwnerIsDestroyedOrDeactivated) {
  std::vector<std::string> log;
  auto handle = component->StartRoutine(Steps(log));
  EXPECT_TRUE(handle.running());
  owner.SetActive(false);
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(handle.running());

  owner.SetActive(true);
  std::vector<std::string> second;
  auto again = component->StartRoutine(Steps(second));
  // This destroy is deferred to the end of the frame. The next tick therefore still resumes the
  // routine once, leaving "start" and "frame", whereas the deactivation above left only "start".
  rt.world().Destroy(*component);
  for (int i = 0; i < 5; ++i) rt.Tick();
  EXPECT_EQ(second.size(), 2u) << "ran its frame step, then stopped with its owner";
  EXPECT_FALSE(again.running());
}

TEST_F(RoutineTest, ADeactivationEndsTheRoutinesAtOnceSoReactivatingDoesNotBringThemBack) {
  engine::GameObject& child = rt.world().CreateObject("Child", &owner);
  Recorder* inner = child.AddComponent<Recorder>();
  struct Case {
    const char* name;
    engine::GameObject& deactivated;
  };
  // Switching off the parent must count like switching off the object itself, since either one
  // makes the component inactive.
  for (const Case& c : {Case{"its own object", child}, Case{"a parent", owner}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    auto handle = inner->StartRoutine(Steps(log));
    c.deactivated.SetActive(false);
    EXPECT_FALSE(handle.running()) << "ended at the moment of the deactivation";
    // Switched back on before any tick. If routines only looked at their owner when the frame came
    // round, they would find it active and carry on.
    c.deactivated.SetActive(true);  // within the same frame
    for (int i = 0; i < 3; ++i) rt.Tick();
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_FALSE(handle.running());
  }
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
  std::vector<std::string> log;
  // Captures nothing and takes what it needs as parameters: a coroutine keeps its parameters in
  // its own frame, but captures live in the lambda object, which may be gone when it resumes.
  auto selfStop = [](Recorder& c, std::vector<std::string>& out) -> Routine {
    co_await engine::NextFrame{};
    out.push_back("before");
    c.StopAllRoutines();
    out.push_back("after");  // still finishes this step: the frame is freed later
    co_await engine::NextFrame{};
    out.push_back("never");
  };
  component->StartRoutine(selfStop(*component, log));
  // More ticks than the two waits need, so "never" would have shown up if the stop had failed.
  for (int i = 0; i < 4; ++i) rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, MainThreadQueueRunsPostedWorkInTheNextFrame) {
  int ran = 0;
  // Joining first makes sure that the work has been posted, and that reading the counter here does
  // not race with the other thread.
  std::thread([&] { engine::MainThreadQueue::Post([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  rt.Tick();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace enginetest
