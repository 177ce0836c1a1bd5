// A collider takes part in contacts by the rigidbody it has now: one added, switched to
// not simulated, destroyed, or put on a parent since the last step counts at the next.

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/physics2d.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

// Runs one scenario per case: a box with no rigidbody, child of an empty parent, is stepped once
// and found at the origin, then a callback changes the bodies on box or parent, and the same point
// is queried after each of two more steps. The case table pairs every change with whether the
// collider should still be found. Bodies are added through the fixture, and destroyed through the
// world the runtime owns.
struct BodyChangeCase {
  friend void PrintTo(const BodyChangeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(engine::Runtime&, engine::GameObject& parent, engine::GameObject& piece)> change;
  bool takesPart;  // found at its place after the change
};

// AddBody is protected in the fixture, so the using-declaration makes it public here; the case
// lambdas live outside the class and could not call it otherwise.
class AttachedBody : public PhysicsFixture, public ::testing::WithParamInterface<BodyChangeCase> {
 public:
  using PhysicsFixture::AddBody;
};

TEST_P(AttachedBody, CountsAsItIsAtTheNextStep) {
  auto& parent = world.CreateObject("Parent");
  auto& piece = world.CreateObject("Piece", &parent);
  piece.AddComponent<engine::BoxCollider2D>();
  Step();
  // Without this hit first, the cases that expect nothing afterwards would pass even if the box
  // had never been found.
  ASSERT_EQ(engine::Physics2D::OverlapPoint({0, 0}).size(), 1u);

  GetParam().change(rt, parent, piece);
  Step();
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).size(), GetParam().takesPart ? 1u : 0u);
  Step();  // and once what was destroyed is gone
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).size(), GetParam().takesPart ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AttachedBody,
    ::testing::Values(
        BodyChangeCase{"UnsimulatedBodyAdded",
                       [](engine::Runtime&, engine::GameObject&, engine::GameObject& piece) {
                         AttachedBody::AddBody(piece, Body::Unsimulated);
                       },
                       false},
        BodyChangeCase{"UnsimulatedBodyAddedToTheParent",
                       [](engine::Runtime&, engine::GameObject& parent, engine::GameObject&) {
                         AttachedBody::AddBody(parent, Body::Unsimulated);
                       },
                       false},
        BodyChangeCase{"UnsimulatedBodyDestroyed",
                       [](engine::Runtime& r, engine::GameObject&, engine::GameObject& piece) {
                         auto* rb = AttachedBody::AddBody(piece, Body::Unsimulated);
                         r.world().Destroy(*rb);
                       },
                       true},
        BodyChangeCase{"UnsimulatedBodyDestroyedAStepLater",
                       [](engine::Runtime& r, engine::GameObject&, engine::GameObject& piece) {
                         auto* rb = AttachedBody::AddBody(piece, Body::Unsimulated);
                         // The tick lets a step run with the unsimulated body in place, so the
                         // destroy must bring back a collider already left out.
                         r.Tick();
                         r.world().Destroy(*rb);
                       },
                       true},
        BodyChangeCase{"ParentsBodySwitchedToUnsimulated",
                       [](engine::Runtime& r, engine::GameObject& parent, engine::GameObject&) {
                         auto* rb = AttachedBody::AddBody(parent, Body::Kinematic);
                         r.Tick();
                         // Only a flag changes here; no component comes or goes to announce it.
                         rb->simulated = false;
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
