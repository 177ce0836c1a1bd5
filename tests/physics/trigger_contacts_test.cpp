// Trigger contacts: who reports, the enter / stay / exit sequence, and how contacts end.

#include <functional>
#include <ostream>
#include <utility>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vec2;

// Overlaps small boxes, steps the world frame by frame, and compares the logged trigger calls line
// by line, order included. The first tests settle which pairs report and in what sequence; later
// ones end contacts by disabling, changing or destroying a side, and finally from inside the
// callbacks themselves. Small components that count, destroy, switch off or remember zones act as
// receivers beside the logger. Each step clears the log first, so an expected list describes that
// one step alone.
const Lines kBothEnter{"A enter B", "B enter A"};
const Lines kBothStay{"A stay B", "B stay A"};
const Lines kBothExit{"A exit B", "B exit A"};

struct PairCase {
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  bool aTrigger;
  Body aBody;
  bool bTrigger;
  Body bBody;
  // True needs both a trigger on at least one side and a dynamic or kinematic body on at least one
  // side, with no unsimulated body in the pair.
  bool reports;
};

class PairRules : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRules, OverlapReportsOnlyWithATriggerAndAMovingBody) {
  const PairCase& c = GetParam();
  auto& a = Box("A", {0, 0}, c.aTrigger, c.aBody);
  Box("B", {0.5f, 0}, c.bTrigger, c.bBody);
  // Declarators in one declaration are evaluated left to right, so the first step has finished
  // before the second runs.
  Lines first = Step(), second = Step();
  // Moved to x 5, A spans 4.5 to 5.5, well clear of B, which ends at 1.
  a.SetLocalPosition({5, 0, 0});
  Lines third = Step(), fourth = Step();
  if (c.reports) {
    EXPECT_EQ(first, kBothEnter);
    EXPECT_EQ(second, kBothStay);
    EXPECT_EQ(third, kBothExit);
  } else {
    EXPECT_EQ(first, Lines{});
    EXPECT_EQ(second, Lines{});
    EXPECT_EQ(third, Lines{});
  }
  // An exit is told once; the step after it is silent.
  EXPECT_EQ(fourth, Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairRules,
    ::testing::Values(
        PairCase{"DynamicTriggerOnFixedTrigger", true, Body::Dynamic, true, Body::None, true},
        PairCase{"SolidDynamicOnFixedTrigger", false, Body::Dynamic, true, Body::None, true},
        PairCase{"FixedTriggerUnderKinematicSolid", true, Body::None, false, Body::Kinematic, true},
        PairCase{"TwoDynamicTriggers", true, Body::Dynamic, true, Body::Dynamic, true},
        PairCase{"NoRigidBody", true, Body::None, true, Body::None, false},
        PairCase{"TwoSolids", false, Body::Dynamic, false, Body::Dynamic, false},
        PairCase{"StaticBodyCountsAsNone", true, Body::Static, true, Body::None, false},
        PairCase{"UnsimulatedBodyTakesNoPart", true, Body::Unsimulated, true, Body::Dynamic,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ASweepThroughTwoZonesEndsOneContactBeforeTheNextBegins) {
  auto& piece = Box("A", {-3, 0}, false, Body::Dynamic);
  Box("B", {0, 0}, true, Body::None);
  Box("C", {1, 0}, true, Body::None);
  struct Frame {
    float x;
    Lines expected;
  };
  // All three boxes are one unit wide, so A touches a zone while their centres are less than 1
  // apart. At 0.5 it is 0.5 from both; at 1.2 it is 1.2 from B but 0.2 from C; at -0.1 it is 1.1
  // from C and 0.1 from B. Within one step, exits come before enters, and enters before stays.
  const std::vector<Frame> frames{
      {-3, {}},
      {-0.8f, {"A enter B", "B enter A"}},
      {-0.7f, {"A stay B", "B stay A"}},
      // Touching both: the new contact begins while the old one stays.
      {0.5f, {"A enter C", "C enter A", "A stay B", "B stay A"}},
      // A jump away from both, then straight into C, then from C straight into B.
      {3, {"A exit B", "B exit A", "A exit C", "C exit A"}},
      {1.2f, {"A enter C", "C enter A"}},
      {-0.1f, {"A exit C", "C exit A", "A enter B", "B enter A"}},
  };
  for (std::size_t i = 0; i < frames.size(); ++i) {
    piece.SetLocalPosition({frames[i].x, 0, 0});
    EXPECT_EQ(Step(), frames[i].expected) << "frame " << i << " at x " << frames[i].x;
  }
}

// The piece with the body never moves, and the zone has no body. Moving the zone alone must still
// be noticed.
TEST_F(PhysicsFixture, AZoneMovedOntoAPieceAtRestStartsAContact) {
  Box("A", {0, 0}, false, Body::Kinematic);
  auto& zone = Box("B", {4, 0}, true, Body::None);
  EXPECT_EQ(Step(), Lines{});
  zone.SetPosition({0.6f, 0.2f, 0});
  EXPECT_EQ(Step(), kBothEnter);
  zone.SetLocalRotation(45);  // corner now at 0.6 - 0.707: still overlapping
  EXPECT_EQ(Step(), kBothStay);
  // A ends at x 0.5, so even the nearest corner misses it.
  zone.SetPosition({1.3f, 0, 0});  // the turned corner reaches 1.3 - 0.707 = 0.59
  EXPECT_EQ(Step(), kBothExit);
}

// Neither child has a rigidbody of its own, so both belong to the holder's. As two overlapping
// triggers on a dynamic body they would otherwise meet the conditions for reporting.
TEST_F(PhysicsFixture, CollidersOfOneBodyNeverReportEachOther) {
  auto& holder = world.CreateObject("Holder");
  AddBody(holder, Body::Dynamic);
  auto& a = Box("A", {0, 0}, true, Body::None);
  auto& b = Box("B", {0.2f, 0}, true, Body::None);
  a.SetParent(&holder);
  b.SetParent(&holder);
  // Placed three units up, out of reach until the holder moves there.
  Box("Zone", {0.1f, 3}, true, Body::None);
  EXPECT_EQ(Step(), Lines{});
  holder.SetLocalPosition({0, 3, 0});  // the children move with their parent's body
  EXPECT_EQ(Step(), (Lines{"A enter Zone", "Zone enter A", "B enter Zone", "Zone enter B"}));
}

struct EndCase {
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(GameObject& piece)> end;
  std::function<void(GameObject& piece)> restore;  // empty: the contact cannot come back
};

class EndingContacts : public PhysicsFixture, public ::testing::WithParamInterface<EndCase> {};

// The contact must end at the very next step whatever ended it, and a restored one starts over
// with an enter, not a stay.
TEST_P(EndingContacts, EndWithAnExitToBothSidesThenSilence) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  Box("B", {0.5f, 0}, true, Body::None);
  ASSERT_EQ(Step(), kBothEnter);
  GetParam().end(piece);
  EXPECT_EQ(Step(), kBothExit);
  EXPECT_EQ(Step(), Lines{});
  if (!GetParam().restore) return;
  GetParam().restore(piece);
  EXPECT_EQ(Step(), kBothEnter);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndingContacts,
    ::testing::Values(
        EndCase{"ColliderDisabled",
                [](GameObject& p) { p.GetComponent<engine::Collider2D>()->SetEnabled(false); },
                [](GameObject& p) { p.GetComponent<engine::Collider2D>()->SetEnabled(true); }},
        EndCase{"ObjectDeactivated", [](GameObject& p) { p.SetActive(false); },
                [](GameObject& p) { p.SetActive(true); }},
        // At once, so that the next step already runs without it.
        EndCase{"RigidBodyRemoved",
                [](GameObject& p) {
                  engine::World::Current().Destroy(*p.GetComponent<engine::Rigidbody2D>(), true);
                },
                [](GameObject& p) { p.AddComponent<engine::Rigidbody2D>(); }},
        EndCase{"BodyNoLongerSimulated",
                [](GameObject& p) { p.GetComponent<engine::Rigidbody2D>()->simulated = false; },
                [](GameObject& p) { p.GetComponent<engine::Rigidbody2D>()->simulated = true; }},
        EndCase{"BodyMadeStatic",
                [](GameObject& p) {
                  // A static body counts as no body, and the zone has none either, so the pair
                  // loses its only moving side.
                  p.GetComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Static;
                },
                [](GameObject& p) {
                  // The piece began as dynamic; it comes back as kinematic, which is enough for
                  // the contact to start again.
                  p.GetComponent<engine::Rigidbody2D>()->bodyType =
                      engine::RigidbodyType2D::Kinematic;
                }},
        EndCase{"ShapeShrunkToNothing",
                [](GameObject& p) {
                  // The collider stays enabled but has no area, so it takes no part until its size
                  // returns.
                  p.GetComponent<engine::BoxCollider2D>()->size = {0, 0};
                },
                [](GameObject& p) {
                  p.GetComponent<engine::BoxCollider2D>()->size = {1, 1};
                }},
        EndCase{"AllCollidersDisabled",
                [](GameObject&) { engine::Physics2D::DisableAllColliders(); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ARigidBodyAddedAtRunTimeStartsContacts) {
  auto& piece = Box("A", {0, 0}, false, Body::None);
  Box("B", {0.5f, 0}, true, Body::None);
  EXPECT_EQ(Step(), Lines{});
  AddBody(piece, Body::Dynamic);
  EXPECT_EQ(Step(), kBothEnter);
}

TEST_F(PhysicsFixture, AShapeGrownAtRunTimeStartsContacts) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  // Built by hand because the fixture's helper would add a box collider as well.
  auto& zone = world.CreateObject("B");
  zone.SetLocalPosition({2, 0, 0});
  auto* circle = zone.AddComponent<engine::CircleCollider2D>();
  circle->isTrigger = true;
  zone.AddComponent<ContactLog>()->log = &log;
  EXPECT_EQ(Step(), Lines{});
  // From x 2 the circle now reaches back to 0.4, past A's edge at 0.5. Halving the scale later
  // makes the radius 0.8, which reaches only to 1.2.
  circle->radius = 1.6f;
  EXPECT_EQ(Step(), kBothEnter);
  zone.SetLocalScale({0.5f, 0.5f, 1});  // the radius follows the object's scale
  EXPECT_EQ(Step(), kBothExit);
  (void)piece;
}

// Counts what is inside it, as a drop zone does.
class ZoneCounter : public engine::Component {
 public:
  // Returns to zero only if every enter is matched by one exit, so a lost or doubled exit shows
  // here.
  int inside = 0;
  void OnTriggerEnter2D(engine::Collider2D&) override { ++inside; }
  void OnTriggerExit2D(engine::Collider2D&) override { --inside; }
};

struct DestroyCase {
  const char* name;
  std::function<void(engine::World&, GameObject& piece)> destroy;
};

// A free function in the type's own namespace, where the test framework finds it by
// argument-dependent lookup.
void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.name;
}

class DestroyedPiece : public PhysicsFixture, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedPiece, LeavesTheZoneWithAnExitToTheZoneOnly) {
  // Gives the piece a parent, which the case that destroys the parent needs.
  auto& holder = world.CreateObject("Holder");
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  piece.SetParent(&holder);
  auto& zone = Box("B", {0.5f, 0}, true, Body::None);
  auto* counter = zone.AddComponent<ZoneCounter>();
  ASSERT_EQ(Step(), kBothEnter);
  ASSERT_EQ(counter->inside, 1);
  GetParam().destroy(world, piece);
  Lines next = Step();
  // An immediate destroy gives the exit in the first step. A deferred one may let that step still
  // report the contact as staying, so one more step is allowed, and no more.
  if (next == kBothStay) next = Step();  // a destroy that waited for the end of the frame
  // The logger reads the other collider's object and its name, so both must stay readable until
  // this exit has been delivered.
  EXPECT_EQ(next, Lines{"B exit A"}) << "the exit still names the piece that has gone";
  EXPECT_EQ(counter->inside, 0);
  EXPECT_EQ(Step(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DestroyedPiece,
    ::testing::Values(DestroyCase{"ColliderDestroyed",
                                  [](engine::World& w, GameObject& p) {
                                    // Only the collider goes; the piece and its logger live on,
                                    // yet the piece gets no exit line.
                                    w.Destroy(*p.GetComponent<engine::Collider2D>());
                                  }},
                      DestroyCase{"ObjectDestroyed",
                                  [](engine::World& w, GameObject& p) { w.Destroy(p); }},
                      DestroyCase{"ParentDestroyed",
                                  [](engine::World& w, GameObject& p) { w.Destroy(*p.parent()); }},
                      DestroyCase{"ObjectDestroyedAtOnce",
                                  [](engine::World& w, GameObject& p) { w.Destroy(p, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroys what touches it, or itself, from inside the callback.
class Destroyer : public engine::Component {
 public:
  bool destroySelf = false;
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    auto& w = engine::World::Current();
    // Immediate, so the object goes while the step is still handing out calls, not after it.
    w.Destroy(destroySelf ? gameObject() : other.gameObject(), /*immediate=*/true);
  }
};

TEST_F(PhysicsFixture, CallbacksMayDestroyObjectsWhileContactsAreDelivered) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  // Box has already added the logger, which therefore writes its line before this component
  // destroys the zone.
  piece.AddComponent<Destroyer>();
  for (const char* name : {"B", "C", "D"}) Box(name, {0.3f, 0}, true, Body::None);
  EXPECT_EQ(Step(), (Lines{"A enter B", "A enter C", "A enter D"}))
      << "each zone is gone before its own side of the contact is delivered";
  EXPECT_EQ(Step(), (Lines{"A exit B", "A exit C", "A exit D"}))
      << "the piece hears each zone it entered go";
  EXPECT_EQ(Step(), Lines{});
  // The three zones are gone, so the one hit left is the piece's own box.
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({0.3f, 0}).size() == 1u);
}

TEST_F(PhysicsFixture, AReceiverThatDestroysItselfGetsNothingMore) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  piece.AddComponent<Destroyer>()->destroySelf = true;
  // Logs after the destroyer on the same object: it must not hear the enter.
  piece.AddComponent<ContactLog>()->log = &log;
  Box("B", {0.3f, 0}, true, Body::None);
  Box("C", {0.3f, 0}, true, Body::None);
  // A is gone after its first call, so B's side, the whole contact with C and the second logger
  // stay silent.
  EXPECT_EQ(Step(), (Lines{"A enter B"})) << "only the first logger ran before the destroy";
  EXPECT_EQ(Step(), Lines{}) << "the zones never heard of the piece, so they hear no exit";
}

// Switches its own object off (once) when it first touches something.
class SwitchOff : public engine::Component {
 public:
  std::function<void(GameObject&)> how;
  void OnTriggerEnter2D(engine::Collider2D&) override {
    // The exchange empties the member before the call, so a later enter finds nothing to run and
    // the object can be switched on again for good.
    if (auto off = std::exchange(how, nullptr)) off(gameObject());
  }
};

struct SwitchOffCase {
  const char* name;
  // The first runs inside the callback, the second from the test once the contacts have ended.
  std::function<void(GameObject&)> off, on;
};

void PrintTo(const SwitchOffCase& c, std::ostream* os) {
  *os << c.name;
}

class SwitchedOffByItsOwnCallback : public PhysicsFixture,
                                    public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchedOffByItsOwnCallback, HearsNothingMoreThatStepAndOnlyTheEndsItWasToldOf) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  piece.AddComponent<SwitchOff>()->how = GetParam().off;  // after the logger
  Box("B", {0.3f, 0}, true, Body::None);
  Box("C", {0.3f, 0}, true, Body::None);
  // A is switched off after hearing of B, so it misses C; both zones still hear of A.
  EXPECT_EQ(Step(), (Lines{"A enter B", "B enter A", "C enter A"}));
  // Exits mirror the enters that were delivered: A was never told of C, so there is no line for it
  // leaving C.
  EXPECT_EQ(Step(), (Lines{"A exit B", "B exit A", "C exit A"}));
  EXPECT_EQ(Step(), Lines{});
  GetParam().on(piece);
  // The switch-off has been used up, so this time A hears of both zones.
  EXPECT_EQ(Step(), (Lines{"A enter B", "B enter A", "A enter C", "C enter A"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, SwitchedOffByItsOwnCallback,
    ::testing::Values(SwitchOffCase{"ObjectDeactivated", [](GameObject& o) { o.SetActive(false); },
                                    [](GameObject& o) { o.SetActive(true); }},
                      SwitchOffCase{"ColliderDisabled",
                                    [](GameObject& o) {
                                      o.GetComponent<engine::Collider2D>()->SetEnabled(false);
                                    },
                                    [](GameObject& o) {
                                      o.GetComponent<engine::Collider2D>()->SetEnabled(true);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ASideThatMissedTheBeginningHearsItAtTheNextStep) {
  auto& piece = Box("A", {0, 0}, false, Body::Dynamic);
  piece.AddComponent<SwitchOff>()->how = [](GameObject& o) { o.SetActive(false); };
  Box("B", {0.3f, 0}, true, Body::None);
  Box("C", {0.3f, 0}, true, Body::None);
  EXPECT_EQ(Step(), (Lines{"A enter B", "B enter A", "C enter A"}));
  piece.SetActive(true);  // back before the next step: the contacts go on
  // The contacts never ended, so the sides that were told get a stay. A had missed C's beginning
  // and gets its enter now, while C gets a stay for the same pair.
  EXPECT_EQ(Step(), (Lines{"A stay B", "B stay A", "A enter C", "C stay A"}));
  piece.SetLocalPosition({5, 0, 0});
  // Having caught up, A now hears the end of both contacts.
  EXPECT_EQ(Step(), (Lines{"A exit B", "B exit A", "A exit C", "C exit A"}));
}

// Remembers the last DropZone it touched, ignoring everything else.
class ZoneFinder : public engine::Component {
 public:
  engine::Ref<engine::GameObject> zone;
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    if (other.gameObject().CompareTag("DropZone")) zone = other.gameObject().ref();
  }
  void OnTriggerExit2D(engine::Collider2D& other) override {
    // Only leaving the remembered zone clears it; an exit from something else, or from an earlier
    // zone, must not wipe a newer one.
    if (zone == &other.gameObject()) zone = nullptr;
  }
};

TEST_F(PhysicsFixture, ReceiversTellZonesApartByTag) {
  auto& piece = Box("A", {-3, 0}, false, Body::Dynamic);
  auto* finder = piece.AddComponent<ZoneFinder>();
  auto& zone = Box("Zone", {0, 0}, true, Body::None);
  zone.SetTag("DropZone");
  Box("Other", {0, -0.4f}, true, Body::None);
  Step();
  // At y -0.2 the piece is 0.2 from the centres of both zones and touches both, so only the tag
  // can pick the right one.
  piece.SetLocalPosition({0, -0.2f, 0});
  Step();
  EXPECT_EQ(finder->zone.get(), &zone);
  // It is now 1.2 below Zone, out of reach, but 0.8 below Other.
  piece.SetLocalPosition({0, -1.2f, 0});  // still on Other, off the zone
  Step();
  EXPECT_EQ(finder->zone.get(), nullptr);
}

}  // namespace
}  // namespace physicstest
