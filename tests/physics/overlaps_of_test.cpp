// What a collider overlaps now: the partners of its contacts under way, as the last fixed
// step found them. Unlike the last contact remembered, it stays right when a piece brushes
// one zone on its way to another, or leaves one of two zones it lay over.

#include "engine/physics/physics2d.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::GameObject;

std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
  std::vector<std::string> names;
  for (const Collider2D* c : colliders) names.push_back(c->gameObject().name());
  return names;
}

TEST_F(PhysicsFixture, OverlapsOfAnswersWhatThePieceLiesOverNow) {
  GameObject& piece = Box("Piece", {0, 0}, true, Body::Kinematic);
  Box("Left", {-3, 0}, true, Body::None);
  Box("Right", {3, 0}, true, Body::None, {2, 1});
  GameObject& middle = Box("Middle", {0.5f, 0}, true, Body::None);
  Collider2D& collider = *piece.GetComponent<Collider2D>();
  Step();
  EXPECT_EQ(Names(engine::Physics2D::OverlapsOf(collider)), std::vector<std::string>{"Middle"});

  // Over the left zone, then on to the right one: only the right one now.
  piece.SetLocalPosition({-3, 0, 0});
  Step();
  piece.SetLocalPosition({3, 0, 0});
  Step();
  EXPECT_EQ(Names(engine::Physics2D::OverlapsOf(collider)), std::vector<std::string>{"Right"});

  // Between two zones it touches both; a zone switched off no longer counts, at once.
  piece.SetLocalPosition({1.5f, 0, 0});
  Step();
  EXPECT_EQ(Names(engine::Physics2D::OverlapsOf(collider)),
            (std::vector<std::string>{"Right", "Middle"}));
  middle.SetActive(false);
  EXPECT_EQ(Names(engine::Physics2D::OverlapsOf(collider)), std::vector<std::string>{"Right"});

  // Out in the open: nothing; and a collider taking no part overlaps nothing.
  piece.SetLocalPosition({0, 9, 0});
  Step();
  EXPECT_TRUE(engine::Physics2D::OverlapsOf(collider).empty());
  piece.SetLocalPosition({3, 0, 0});
  Step();
  piece.SetActive(false);
  EXPECT_TRUE(engine::Physics2D::OverlapsOf(collider).empty());
}

}  // namespace
}  // namespace physicstest
