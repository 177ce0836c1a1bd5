// A press finds a collider where it stands now, whatever moved it since the last look: its
// own object, a parent or grandparent, a new parent, or a change of its shape alone.

#include <functional>
#include <string>

#include "engine/physics/physics2d.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vec2;

struct Family {
  GameObject* grandparent;
  GameObject* parent;
  GameObject* piece;  // a unit box two units right of its parent, first at (2, 0)
  engine::BoxCollider2D* box;
  GameObject* elsewhere;  // a root at (20, 0)
};

struct FollowCase {
  friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(Family&)> change;
  Vec2 nowInside;  // and (2, 0) no longer is
};

class ColliderFollows : public PhysicsFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ColliderFollows, WhereverItWasMovedBetweenTwoPresses) {
  Family f{};
  f.grandparent = &world.CreateObject("Grandparent");
  f.parent = &world.CreateObject("Parent", f.grandparent);
  f.piece = &world.CreateObject("Piece", f.parent);
  f.piece->SetLocalPosition({2, 0, 0});
  f.box = f.piece->AddComponent<engine::BoxCollider2D>();
  f.elsewhere = &world.CreateObject("Elsewhere");
  f.elsewhere->SetLocalPosition({20, 0, 0});
  rt.Tick();
  ASSERT_EQ(engine::Physics2D::OverlapPoint({2, 0}).size(), 1u);
  // Asked again with nothing moved: still there.
  ASSERT_EQ(engine::Physics2D::OverlapPoint({2.4f, 0}).size(), 1u);

  GetParam().change(f);
  EXPECT_EQ(engine::Physics2D::OverlapPoint(GetParam().nowInside).size(), 1u);
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({2, 0}).empty());
  rt.Tick();  // and after the next step
  EXPECT_EQ(engine::Physics2D::OverlapPoint(GetParam().nowInside).size(), 1u);
  EXPECT_TRUE(engine::Physics2D::OverlapPoint({2, 0}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    All, ColliderFollows,
    ::testing::Values(
        FollowCase{"ItsOwnObjectMoved",
                   [](Family& f) {
                     f.piece->SetLocalPosition({5, 0, 0});
                   },
                   {5, 0}},
        FollowCase{"ItsParentMoved",
                   [](Family& f) {
                     f.parent->SetPosition({0, 5, 0});
                   },
                   {2, 5}},
        FollowCase{
            "ItsGrandparentTurned", [](Family& f) { f.grandparent->SetLocalRotation(90); }, {0, 2}},
        FollowCase{"ItsGrandparentGrew",
                   [](Family& f) {
                     f.grandparent->SetLocalScale({4, 4, 1});
                   },
                   {8, 0}},
        FollowCase{"ItWasGivenAnotherParent",
                   [](Family& f) { f.piece->SetParent(f.elsewhere, /*worldPositionStays=*/false); },
                   {22, 0}},
        FollowCase{"OnlyItsShapeChanged",
                   [](Family& f) {
                     f.box->offset = {8, 0};
                   },
                   {10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physicstest
