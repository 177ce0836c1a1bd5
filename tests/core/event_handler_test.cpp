// The event bus: order of a raise, registrations and removals (also from inside a raise),
// the two scopes, the wrapper pool, argument lists and callback identity.

#include "game/core/event_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "game/core/event_id.h"

namespace piecewise {
namespace {

using Journal = std::vector<std::string>;

// Exercises the static event bus through listeners that append their names to one shared journal,
// so the order and number of calls can be compared as plain lists. The fixture clears the bus
// before and after each test, keeps a map of listeners that are registered by name, and returns
// what a raise has written. A listener's onHear hook changes registrations from inside a raise,
// which the parameterised cases build on. The last two tests do without the fixture: one compares
// callbacks directly, the other starts and ends an engine run.
struct Listener {
  std::string name;
  Journal* journal = nullptr;
  std::function<void()> onHear;  // extra work done while being called
  void Hear() {
    // The name goes in before the extra work runs, so entries written by a nested raise follow the
    // entry of the listener that started it.
    journal->push_back(name);
    if (onHear) onHear();
  }
  void HearInt(int v) { journal->push_back(name + ":" + std::to_string(v)); }
  // Six arguments are folded into one sum: A called with 1 to 6 writes "A:21".
  void HearSix(int a, int b, int c, int d, int e, int f) {
    journal->push_back(name + ":" + std::to_string(a + b + c + d + e + f));
  }
  // The string follows the sum, so A called with six ones and "o" writes "A:6o", which shows that
  // a last argument of another type arrives too.
  void HearSeven(int a, int b, int c, int d, int e, int f, std::string g) {
    journal->push_back(name + ":" + std::to_string(a + b + c + d + e + f) + g);
  }
  void HearOther() { journal->push_back(name + "-other"); }
  // Builds a new callback at each call. Unregistering with such a rebuilt one works because
  // callbacks are matched by target and method. The target is this listener's address, so the
  // listener must stay in place while it is registered.
  EventCallback<> cb() { return EventCallback(this, &Listener::Hear); }
};

const std::string& kEvent = EventID::m_start_game;

// Looks for an error line that contains the fragment. Lines of other levels don't count, even with
// the same words.
bool LoggedError(const std::string& fragment) {
  for (const auto& line : engine::Log::Lines())
    if (line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos)
      return true;
  return false;
}

// The members are public because the arrange lambdas of the parameterised cases call Register and
// Unregister from outside the class.
class EventHandlerTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The bus is static and outlives a single fixture, so registrations left by earlier code have
    // to go before a test counts its own.
    EventHandler::ClearAllEvents();
    engine::Log::Clear();
    // Each listener writes to this fixture's journal and starts with an empty hook.
    for (const char* n : {"A", "B", "C", "D"}) listeners[n] = Listener{n, &journal, {}};
  }
  // The registered callbacks point into the listeners map, which dies with the fixture, so they
  // must leave the bus first.
  void TearDown() override { EventHandler::ClearAllEvents(); }

  void Register(const std::string& n) { EventHandler::RegisterEvent(kEvent, listeners[n].cb()); }
  void Unregister(const std::string& n) {
    EventHandler::UnregisterEvent(kEvent, listeners[n].cb());
  }
  // Clears the journal first and returns a copy, so the result holds this raise alone, including
  // raises nested in it. It covers the global scope; tests of an object scope call ExecuteEvent
  // themselves.
  Journal Raise() {
    journal.clear();
    EventHandler::ExecuteEvent(kEvent);
    return journal;
  }
  // A missing list counts as 0, just like an empty list that is still being walked. Tests that
  // must tell the two apart ask GetActionList.
  std::size_t Count() const {
    const auto* list = EventHandler::GetActionList(kEvent);
    return list ? list->size() : 0;
  }

  Journal journal;
  // A std::map doesn't move its elements when others are added, so the addresses held by
  // registered callbacks stay valid.
  std::map<std::string, Listener> listeners;
};

TEST_F(EventHandlerTest, RaiseCallsNewestFirstAndAnUnknownNameDoesNothing) {
  Register("A");
  Register("B");
  Register("C");
  EXPECT_EQ(Raise(), (Journal{"C", "B", "A"}));
  journal.clear();
  EventHandler::ExecuteEvent(EventID::m_win_game);
  EXPECT_TRUE(journal.empty());
}

TEST_F(EventHandlerTest, DoubleRegistrationRunsTwiceAndIsRemovedOneAtATime) {
  Register("A");
  Register("A");
  EXPECT_EQ(Raise(), (Journal{"A", "A"}));
  Unregister("A");
  // Removal takes out one registration per call, not every match: two registrations less one
  // leaves 1.
  EXPECT_EQ(Count(), 1u);
  EXPECT_EQ(Raise(), (Journal{"A"}));
  Unregister("A");
  EXPECT_EQ(EventHandler::GetActionList(kEvent), nullptr) << "an emptied list leaves the table";
  Unregister("A");  // not registered any more: nothing happens
  EXPECT_EQ(Raise(), Journal{});
}

TEST_F(EventHandlerTest, UnregisterRemovesTheOldestOfSeveralRegistrations) {
  // A, B, A: taking out the older A leaves B, A and the raise runs A before B; taking out
  // the newer one would leave A, B and run B first.
  Register("A");
  Register("B");
  Register("A");
  Unregister("A");
  EXPECT_EQ(Raise(), (Journal{"A", "B"}));

  // Only the address of this int matters, as the key of the scope; its value is not read here.
  int owner = 0;
  for (const char* n : {"A", "B", "A"})
    EventHandler::RegisterEvent(&owner, kEvent, listeners[n].cb());
  EventHandler::UnregisterEvent(&owner, kEvent, listeners["A"].cb());
  // Cleared by hand, since Raise() would raise the global event instead of the one in the owner's
  // scope.
  journal.clear();
  EventHandler::ExecuteEvent(&owner, kEvent);
  EXPECT_EQ(journal, (Journal{"A", "B"})) << "the same in the scope of an object";
}

// Callbacks A, B, C are registered in that order; `arrange` gives some of them work to do
// while they are being called. The first raise and the one after it must run exactly the
// expected callbacks: nothing skipped, repeated or read past the end of a shortened list.
struct ChangeDuringRaise {
  const char* name;
  // Runs after A, B and C are registered and before the first raise. It gets the fixture to change
  // registrations and the listeners to set their hooks.
  std::function<void(EventHandlerTest&, std::map<std::string, Listener>&)> arrange;
  Journal first;
  Journal second;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the bytes of the struct.
void PrintTo(const ChangeDuringRaise& c, std::ostream* os) {
  *os << c.name;
}

class ChangeDuringRaiseTest : public EventHandlerTest,
                              public ::testing::WithParamInterface<ChangeDuringRaise> {};

TEST_P(ChangeDuringRaiseTest, LaterRaisesSeeTheChange) {
  const ChangeDuringRaise& c = GetParam();
  Register("A");
  Register("B");
  Register("C");
  // Hooks may be set after registration because a callback refers to the listener itself, so the
  // raise sees the hook the listener has at that moment.
  c.arrange(*this, listeners);
  EXPECT_EQ(Raise(), c.first);
  // Without their hooks the listeners only write their names, so the second raise shows nothing
  // but the registrations the first one left behind.
  for (auto& [n, l] : listeners) l.onHear = nullptr;
  EXPECT_EQ(Raise(), c.second);
}

// Wraps work so that only the first call runs it. The flag lives in the closure, hence mutable,
// and is set before work starts: in the nested raise B is called again while its own work is still
// running, and a flag set afterwards would let it raise without end.
auto Once(std::function<void()> work) {
  return [work, done = false]() mutable {
    if (done) return;
    done = true;
    work();
  };
}

INSTANTIATE_TEST_SUITE_P(
    EventHandler, ChangeDuringRaiseTest,
    ::testing::Values(
        ChangeDuringRaise{"SelfRemoval",
                          [](auto& t, auto& l) { l["C"].onHear = [&t] { t.Unregister("C"); }; },
                          {"C", "B", "A"},
                          {"B", "A"}},
        ChangeDuringRaise{"OldestRemovedByNewest",
                          [](auto& t, auto& l) { l["C"].onHear = [&t] { t.Unregister("A"); }; },
                          {"C", "B"},
                          {"C", "B"}},
        ChangeDuringRaise{"AlreadyCalledRemovedByOldest",
                          [](auto& t, auto& l) {
                            // C and B have already had their turn when A, the oldest, runs. The
                            // first raise is therefore complete, and only the second one shows
                            // that they are gone.
                            l["A"].onHear = [&t] {
                              t.Unregister("C");
                              t.Unregister("B");
                            };
                          },
                          {"C", "B", "A"},
                          {"A"}},
        ChangeDuringRaise{"EveryoneRemovedInTheMiddle",
                          [](auto& t, auto& l) {
                            // B removes itself in the middle of its own call, together with C,
                            // which has run, and A, which has not. A must be skipped, so the first
                            // raise ends at C, B and the second finds nobody.
                            l["B"].onHear = [&t] {
                              for (const char* n : {"A", "B", "C"}) t.Unregister(n);
                            };
                          },
                          {"C", "B"},
                          {}},
        ChangeDuringRaise{"RegisteredDuringRaiseWaitsForTheNext",
                          [](auto& t, auto& l) { l["B"].onHear = Once([&t] { t.Register("D"); }); },
                          {"C", "B", "A"},
                          {"D", "C", "B", "A"}},
        ChangeDuringRaise{"RemoveOneRegisterAnother",
                          [](auto& t, auto& l) {
                            // C runs first and takes B out before its turn, so B is skipped. D
                            // must not fill the gap in the running raise; in the next one it is
                            // the newest and comes first.
                            l["C"].onHear = Once([&t] {
                              t.Unregister("B");
                              t.Register("D");
                            });
                          },
                          {"C", "A"},
                          {"D", "C", "A"}},
        ChangeDuringRaise{"NestedRaiseOfTheSameEvent",
                          [](auto&, auto& l) {
                            // The outer raise calls C and B, B starts an inner raise that runs C,
                            // B, A in full, and then the outer one goes on with A. That gives C,
                            // B, C, B, A, A.
                            l["B"].onHear = Once([] { EventHandler::ExecuteEvent(kEvent); });
                          },
                          {"C", "B", "C", "B", "A", "A"},
                          {"C", "B", "A"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventHandlerTest, ListEmptiedDuringARaiseLeavesTheTableWhenTheRaiseEnds) {
  Register("A");
  listeners["A"].onHear = [this] {
    Unregister("A");
    // The list has no callbacks left at this point but must stay in the table, because the raise
    // that called this hook is still going through it.
    EXPECT_NE(EventHandler::GetActionList(kEvent), nullptr) << "still being walked";
    EXPECT_EQ(Count(), 0u);
  };
  Raise();
  EXPECT_EQ(EventHandler::GetActionList(kEvent), nullptr);
}

TEST_F(EventHandlerTest, ObjectScopesAndTheGlobalScopeNeverMeet) {
  // Two separate variables give two separate addresses, and so two object scopes.
  int ownerA = 0, ownerB = 0;
  auto& a = listeners["A"];
  auto& b = listeners["B"];
  EventHandler::RegisterEvent(&ownerA, kEvent, a.cb());
  EventHandler::RegisterEvent(kEvent, b.cb());

  EventHandler::ExecuteEvent(&ownerA, kEvent);
  EXPECT_EQ(journal, Journal{"A"});
  journal.clear();
  EventHandler::ExecuteEvent(kEvent);
  EXPECT_EQ(journal, Journal{"B"});
  journal.clear();
  // Nothing was registered for ownerB, so neither ownerA's callback nor the global one may answer.
  EventHandler::ExecuteEvent(&ownerB, kEvent);
  EXPECT_TRUE(journal.empty());

  EventHandler::UnregisterEvent(kEvent, a.cb());  // global: A is not registered there
  EXPECT_TRUE(EventHandler::HasObjectEntry(&ownerA));
  EventHandler::UnregisterEvent(&ownerA, kEvent, a.cb());
  EXPECT_FALSE(EventHandler::HasObjectEntry(&ownerA))
      << "no entry left for an object without callbacks";
  // B's global registration is untouched by the removals of A in either scope.
  EXPECT_NE(EventHandler::GetActionList(kEvent), nullptr);
}

TEST_F(EventHandlerTest, UnregisteredWrapperIsTheOneHandedOutNext) {
  using W = EventHandler::InvokableAction<>;
  Register("A");
  const auto* wrapper = EventHandler::GetActionList(kEvent)->Wrappers().front();
  // Taken while A's wrapper is in use. The pool may already hold wrappers from earlier
  // registrations, so the checks compare against this count and not against 0.
  std::size_t pooled = EventHandler::PooledCount<W>();
  Unregister("A");
  EXPECT_EQ(EventHandler::PooledCount<W>(), pooled + 1);
  Register("B");
  EXPECT_EQ(EventHandler::GetActionList(kEvent)->Wrappers().front(), wrapper);
  EXPECT_EQ(Raise(), Journal{"B"}) << "the recycled wrapper calls its new callback";

  // Removed during a raise: back in the pool only once the raise has ended.
  listeners["B"].onHear = [&] {
    Unregister("B");
    // Unregistering A raised the count by one and registering B took that wrapper out again, so
    // the count is back at its starting value. It must stay there while the wrapper's own call is
    // running, since a wrapper pooled now could be handed out again too early.
    EXPECT_EQ(EventHandler::PooledCount<W>(), pooled);
  };
  Raise();
  EXPECT_EQ(EventHandler::PooledCount<W>(), pooled + 1);
}

TEST_F(EventHandlerTest, ArgumentsReachCallbacksOfEveryArityInBothScopes) {
  int owner = 0;
  auto& a = listeners["A"];
  EventHandler::RegisterEvent(kEvent, EventCallback(&a, &Listener::HearInt));
  EventHandler::RegisterEvent(&owner, kEvent, EventCallback(&a, &Listener::HearSix));
  // The same name is used in both scopes with the same argument list; the strings "o" and "g" show
  // which of the two raises was heard.
  EventHandler::RegisterEvent(&owner, EventID::m_win_game, EventCallback(&a, &Listener::HearSeven));
  EventHandler::RegisterEvent(EventID::m_win_game, EventCallback(&a, &Listener::HearSeven));

  EventHandler::ExecuteEvent<int>(kEvent, 4);
  EventHandler::ExecuteEvent<int, int, int, int, int, int>(&owner, kEvent, 1, 2, 3, 4, 5, 6);
  // The argument types are spelled out so that the literal is passed as a std::string, the type
  // HearSeven takes.
  EventHandler::ExecuteEvent<int, int, int, int, int, int, std::string>(&owner, EventID::m_win_game,
                                                                        1, 1, 1, 1, 1, 1, "o");
  EventHandler::ExecuteEvent<int, int, int, int, int, int, std::string>(EventID::m_win_game, 0, 0,
                                                                        0, 0, 0, 0, "g");
  EXPECT_EQ(journal, (Journal{"A:4", "A:21", "A:6o", "A:0g"}));

  EventHandler::UnregisterEvent(&owner, kEvent, EventCallback(&a, &Listener::HearSix));
  EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback(&a, &Listener::HearSeven));
  // Taking out the only callback also removes the list, in an object's scope as well as in the
  // global one.
  EXPECT_EQ(EventHandler::GetActionList(&owner, kEvent), nullptr);
  EXPECT_EQ(EventHandler::GetActionList(EventID::m_win_game), nullptr);
}

TEST_F(EventHandlerTest, AnotherArgumentListUnderOneNameIsRefusedAndNeverCalled) {
  auto& a = listeners["A"];
  Register("A");
  // The list under this name already holds a callback without arguments, so one that takes an int
  // is turned down with false and an error that names the event.
  EXPECT_FALSE(EventHandler::RegisterEvent(kEvent, EventCallback(&a, &Listener::HearInt)));
  EXPECT_TRUE(LoggedError("\"start_game\""));
  EXPECT_EQ(Count(), 1u);

  // Drops the error of the refused registration, so the next check can only find the one logged by
  // the raise.
  engine::Log::Clear();
  EventHandler::ExecuteEvent<int>(kEvent, 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(LoggedError("raised with 1 argument"));

  EventHandler::UnregisterEvent(kEvent, EventCallback(&a, &Listener::HearInt));
  EXPECT_EQ(Count(), 1u) << "a callback of another argument list matches nothing";
  EXPECT_EQ(Raise(), Journal{"A"});
}

void FreeHear() {}
void OtherFreeHear() {}

// Gives the identity test a virtual method that can be reached through the base as well as through
// the derived class.
struct Base {
  virtual ~Base() = default;
  virtual void Hook() {}
  void Plain() {}
};
struct Derived : Base {
  void Hook() override {}
};

TEST(EventCallbackTest, IdentityIsTheTargetAndTheMethod) {
  // These are compared but never called, so they can do without a journal.
  Listener x, y;
  Derived d;
  Base* asBase = &d;
  auto lambda = [] {};
  // A tagged callback is identified by target and tag, not by its function: two different lambdas
  // under tag 1 are the same, one lambda under tags 1 and 2 is not. An empty callback doesn't even
  // match another empty one.
  struct Case {
    const char* what;
    EventCallback<> a, b;
    bool same;
  } cases[] = {
      {"same object, same method", EventCallback(&x, &Listener::Hear),
       EventCallback(&x, &Listener::Hear), true},
      {"other object", EventCallback(&x, &Listener::Hear), EventCallback(&y, &Listener::Hear),
       false},
      {"other method", EventCallback(&x, &Listener::Hear), EventCallback(&x, &Listener::HearOther),
       false},
      {"virtual through base and derived", EventCallback(&d, &Base::Hook),
       EventCallback(asBase, &Base::Hook), true},
      {"base method vs override", EventCallback(&d, &Base::Hook), EventCallback(&d, &Derived::Hook),
       false},
      {"same free function", EventCallback(&FreeHear), EventCallback(&FreeHear), true},
      {"other free function", EventCallback(&FreeHear), EventCallback(&OtherFreeHear), false},
      {"same target and tag", EventCallback<>(&x, 1, lambda), EventCallback<>(&x, 1, [] {}), true},
      {"other tag", EventCallback<>(&x, 1, lambda), EventCallback<>(&x, 2, lambda), false},
      {"tag vs method", EventCallback<>(&x, 0, lambda), EventCallback(&x, &Listener::Hear), false},
      {"empty matches nothing", EventCallback<>(), EventCallback<>(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.SameAs(c.b), c.same) << c.what;
}

TEST(EventHandlerRunTest, RegistrationsEndWhenTheApplicationQuits) {
  Journal journal;
  Listener a{"A", &journal, {}};
  const void* runKey = nullptr;
  {
    // The inner block ends the run before the checks, while the listener and its journal live on
    // outside it.
    engine::Runtime rt{engine::RuntimeOptions{}};
    EventHandler::RegisterEvent(kEvent, a.cb());
    // The runtime's address serves as an object scope. It is kept in a variable outside the block
    // because it is still needed as a key once the runtime is gone.
    runKey = &rt;
    EventHandler::RegisterEvent(runKey, kEvent, a.cb());
  }
  EXPECT_EQ(EventHandler::GetActionList(kEvent), nullptr);
  EXPECT_FALSE(EventHandler::HasObjectEntry(runKey));
  EventHandler::ExecuteEvent(kEvent);
  // Nothing was raised during the run, so any entry here could only come from a registration that
  // outlived it.
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace piecewise
