// A control's listener list changed by its own listeners while it is being invoked: a
// removal takes effect at once (as on the game's event bus), an addition from the next
// invocation on.

#include "engine/ui/ui_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace uitest {
namespace {

using Journal = std::vector<std::string>;

// Listeners A, B, C are added in that order and so called A, B, C.
class Listeners {
 public:
  // Keeps a reference to the event, and the callbacks it registers capture this object. The event
  // must outlive it, and it must stay in place while the event can still be invoked.
  explicit Listeners(engine::UiEvent<int>& event) : event_(event) {
    for (const char* n : {"A", "B", "C"}) Add(n);
  }
  void Add(const std::string& name) {
    // The name is captured by value, since the argument may be a temporary. Adding a name again
    // replaces its id, so Remove then reaches the newer listener.
    ids_[name] = event_.AddListener([this, name](int) {
      journal.push_back(name);
      // The work is taken out of the map before it runs, so it happens once even if the event is
      // invoked again. A name with no work yields an empty function and is skipped.
      if (auto work = std::exchange(once[name], nullptr)) work();
    });
  }
  // The name must have been added before: at() throws for an unknown one.
  void Remove(const std::string& name) { event_.RemoveListener(ids_.at(name)); }
  Journal Invoke() {
    journal.clear();
    event_.Invoke(0);
    return journal;
  }

  Journal journal;
  std::map<std::string, std::function<void()>> once;  // work done at the first call

 private:
  engine::UiEvent<int>& event_;
  std::map<std::string, int> ids_;
};

// A change that arrange plants in the listeners' one-time work, with the calls expected from the
// invocation during which it happens and from the one after.
struct ChangeDuringInvoke {
  const char* name;
  std::function<void(Listeners&, engine::UiEvent<int>&)> arrange;
  Journal first;
  Journal second;
};

void PrintTo(const ChangeDuringInvoke& c, std::ostream* os) {
  *os << c.name;
}

class UiEventChange : public ::testing::TestWithParam<ChangeDuringInvoke> {};

// The second invocation makes no changes, so it shows the list that the first one left behind.
TEST_P(UiEventChange, RemovalsApplyAtOnceAdditionsFromTheNextInvoke) {
  engine::UiEvent<int> event;
  Listeners l(event);
  GetParam().arrange(l, event);
  EXPECT_EQ(l.Invoke(), GetParam().first);
  EXPECT_EQ(l.Invoke(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    UiEvent, UiEventChange,
    ::testing::Values(
        ChangeDuringInvoke{"SelfRemoval",
                           [](Listeners& l, auto&) { l.once["B"] = [&l] { l.Remove("B"); }; },
                           {"A", "B", "C"},
                           {"A", "C"}},
        ChangeDuringInvoke{"LaterListenerRemoved",
                           [](Listeners& l, auto&) { l.once["A"] = [&l] { l.Remove("C"); }; },
                           {"A", "B"},
                           {"A", "B"}},
        ChangeDuringInvoke{
            "AllRemoved",
            [](Listeners& l, auto& e) { l.once["A"] = [&e] { e.RemoveAllListeners(); }; },
            {"A"},
            {}},
        ChangeDuringInvoke{"AddedDuringInvokeWaitsForTheNext",
                           [](Listeners& l, auto&) { l.once["B"] = [&l] { l.Add("D"); }; },
                           {"A", "B", "C"},
                           {"A", "B", "C", "D"}},
        ChangeDuringInvoke{"RemoveOneAddAnother",
                           [](Listeners& l, auto&) {
                             l.once["A"] = [&l] {
                               // B is still to come and must be skipped, while C must not be
                               // skipped along with it. D waits for the second invocation.
                               l.Remove("B");
                               l.Add("D");
                             };
                           },
                           {"A", "C"},
                           {"A", "C", "D"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiEventTest, ACopyKeepsListenersOfItsOwn) {
  engine::UiEvent<int> original;
  Listeners l(original);
  // The copied callbacks still capture l, so both events write to the same journal, which is why
  // it is cleared by hand before the copy is invoked.
  engine::UiEvent<int> copy = original;
  l.Remove("B");
  EXPECT_EQ(l.Invoke(), (Journal{"A", "C"}));
  l.journal.clear();
  copy.Invoke(0);
  EXPECT_EQ(l.journal, (Journal{"A", "B", "C"}));
}

TEST(UiEventTest, AListMayBeDestroyedByItsOwnListener) {
  auto event = std::make_unique<engine::UiEvent<>>();
  Journal journal;
  event->AddListener([&] {
    journal.push_back("first");
    // Destroys the event in the middle of Invoke, which must then neither call the second listener
    // nor touch the event's members again.
    event.reset();
  });
  event->AddListener([&] { journal.push_back("second"); });
  event->Invoke();
  EXPECT_EQ(journal, Journal{"first"});
}

}  // namespace
}  // namespace uitest
