// Point queries: shapes under scale and rotation, what takes part, the topmost-first
// order, and shapes that make no sense.

#include <cmath>
#include <functional>
#include <limits>

#include "engine/input/draw_order.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider2d.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics2D;
using engine::Vec2;

std::vector<std::string> NamesAt(Vec2 p) {
  std::vector<std::string> names;
  for (auto* c : Physics2D::OverlapPoint(p)) names.push_back(c->gameObject().name());
  return names;
}

struct ShapeCase {
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  // Runs after the object is placed, so a case may still reparent, scale or turn it before adding
  // its collider.
  std::function<void(GameObject&)> make;  // on an object at (10, 0)
  Vec2 inside, outside;
};

class Shapes : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

// The outside points lie where a likely mistake would still report a hit, such as ignoring the
// scale of an offset or leaving a polygon's notch filled.
TEST_P(Shapes, FollowTheirObjectsPoseAndScale) {
  auto& o = world.CreateObject("S");
  o.SetLocalPosition({10, 0, 0});
  GetParam().make(o);
  EXPECT_EQ(NamesAt(GetParam().inside), Lines{"S"});
  EXPECT_EQ(NamesAt(GetParam().outside), Lines{});
}

INSTANTIATE_TEST_SUITE_P(
    All, Shapes,
    ::testing::Values(ShapeCase{"BoxScaledByParent",
                                [](GameObject& o) {
                                  // The parent sits at the origin with scale 3 in x, and the box
                                  // stays centred at x 10. It is therefore 3 wide, from 8.5 to
                                  // 11.5, which puts 11.4 inside and 11.6 outside.
                                  auto& parent = engine::World::Current().CreateObject("P");
                                  parent.SetLocalScale({3, 1, 1});
                                  o.SetParent(&parent);
                                  o.SetLocalScale({1, 1, 1});  // so that the parent's scale shows
                                  o.AddComponent<engine::BoxCollider2D>();
                                },
                                {11.4f, 0},
                                {11.6f, 0}},
                      ShapeCase{"BoxOffsetScaledToo",
                                [](GameObject& o) {
                                  // The offset of 1 becomes 2, so the box is centred at 12 and
                                  // spans 11 to 13. With the offset left unscaled it would start
                                  // at 10, and 10.9 would wrongly be inside.
                                  o.SetLocalScale({2, 2, 1});
                                  o.AddComponent<engine::BoxCollider2D>()->offset = {1, 0};
                                },
                                {12.9f, 0},
                                {10.9f, 0}},
                      ShapeCase{"BoxTurnedAQuarter",
                                [](GameObject& o) {
                                  // Turned, the 4 by 1 box is 1 wide and 4 tall: y runs from -2 to
                                  // 2, while x ends at 10.5.
                                  o.SetLocalRotation(90);
                                  o.AddComponent<engine::BoxCollider2D>()->size = {4, 1};
                                },
                                {10, 1.9f},
                                {11.9f, 0}},
                      ShapeCase{"CircleTakesTheLargerScale",
                                [](GameObject& o) {
                                  // The larger scale counts by magnitude, so -3 gives a radius of
                                  // 3. The outside point is 2.2 off on both axes, about 3.11 from
                                  // the centre: beyond the circle, though a square of that
                                  // half-width would hold it.
                                  o.SetLocalScale({1, -3, 1});
                                  o.AddComponent<engine::CircleCollider2D>()->radius = 1;
                                },
                                {12.9f, 0},
                                {12.2f, 2.2f}},
                      ShapeCase{"ConcavePolygonLeavesItsNotchOpen",
                                [](GameObject& o) {
                                  // A "U": the notch between the arms is not part of it.
                                  o.AddComponent<engine::PolygonCollider2D>()->points = {
                                      {-2, -1}, {2, -1}, {2, 2},  {1, 2},
                                      {1, 0},   {-1, 0}, {-1, 2}, {-2, 2}};
                                },
                                {11.5f, 1.5f},
                                {10, 1}},
                      ShapeCase{"ClockwisePolygonWorksTheSame",
                                [](GameObject& o) {
                                  // These corners run clockwise, and the winding must not decide
                                  // whether the square from x 10 to 11 is filled.
                                  o.AddComponent<engine::PolygonCollider2D>()->points = {
                                      {0, 0}, {0, 1}, {1, 1}, {1, 0}};
                                },
                                {10.5f, 0.5f},
                                {9.9f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, QueriesSeeObjectsWhereTheyAreNowTriggersAndSolidsAlike) {
  auto& solid = Box("Solid", {0, 0}, false, Body::None);
  Box("Trigger", {0, 0}, true, Body::Dynamic);
  auto& off = Box("Off", {0, 0}, false, Body::None);
  off.GetComponent<engine::Collider2D>()->SetEnabled(false);
  auto& hidden = Box("Hidden", {0, 0}, false, Body::None);
  hidden.SetActive(false);
  // Both boxes tie on depth and neither has a sorting order, so the one created later comes first.
  EXPECT_EQ(NamesAt({0, 0}), (Lines{"Trigger", "Solid"}));
  solid.SetLocalPosition({5, 0, 0});  // no step in between
  EXPECT_EQ(NamesAt({5, 0}), Lines{"Solid"});
  EXPECT_EQ(NamesAt({0, 0}), Lines{"Trigger"});
}

TEST_F(PhysicsFixture, BoundsCoverTheShapeAsItStands) {
  auto& o = Box("A", {1, 2}, false, Body::None, {2, 1});
  o.SetLocalRotation(90);
  // A 2 by 1 box centred at (1, 2) and turned a quarter covers x 0.5 to 1.5 and y 1 to 3; the rect
  // holds the lowest corner, then width and height.
  engine::Rect b = o.GetComponent<engine::Collider2D>()->bounds();
  EXPECT_NEAR(b.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.y, 1.0f, 1e-4f);
  EXPECT_NEAR(b.w, 1.0f, 1e-4f);
  EXPECT_NEAR(b.h, 2.0f, 1e-4f);
  // A box with no area still has bounds: they shrink to its position instead of becoming invalid.
  o.GetComponent<engine::BoxCollider2D>()->size = {0, 0};
  EXPECT_EQ(o.GetComponent<engine::Collider2D>()->bounds(), (engine::Rect{1, 2, 0, 0}));
}

// Stands in for a renderer: its sorting order is reported through the lookup.
class FakeSprite : public engine::Component {
 public:
  int sortingOrder = 0;
};

class TopmostOrder : public PhysicsFixture {
 protected:
  void SetUp() override {
    // The lookup is shared beyond this fixture, so the one it replaces is kept and put back in
    // TearDown; otherwise later tests would run with this one.
    previous_ =
        engine::SetDrawOrderLookup([](const GameObject& o) -> std::optional<engine::DrawOrder> {
          if (auto* s = o.GetComponent<FakeSprite>())
            return engine::DrawOrder{s->sortingOrder, o.position().z};
          // No value means the object has no sprite; the query then ranks it as order 0 at its own
          // z, as the object named Plain shows.
          return std::nullopt;
        });
  }
  void TearDown() override { engine::SetDrawOrderLookup(std::move(previous_)); }

  GameObject& Drawn(const std::string& name, int order, float z, GameObject* parent = nullptr) {
    auto& o = world.CreateObject(name, parent);
    o.SetLocalPosition({0, 0, z});
    o.AddComponent<engine::BoxCollider2D>();
    if (order != kNoSprite) o.AddComponent<FakeSprite>()->sortingOrder = order;
    return o;
  }
  // Marks an object that gets no sprite. Zero would not do, since an object may really be drawn at
  // order 0.
  static constexpr int kNoSprite = std::numeric_limits<int>::min();

 private:
  engine::DrawOrderLookup previous_;
};

TEST_F(TopmostOrder, HigherSortingOrderThenNearerThenLaterInSceneOrder) {
  auto& parent = Drawn("Parent", kNoSprite, 0);
  Drawn("Child", kNoSprite, 0, &parent);  // after its parent: on top of it
  Drawn("Far", 5, 3);
  Drawn("Near", 5, -1);
  Drawn("Back", -2, -9);
  Drawn("Top", 7, 9);
  Drawn("Plain", kNoSprite, -0.5f);  // order 0 at its own z
  // Sorting order decides first: 7, then 5, 5, then 0, then -2. Near at z -1 beats Far at z 3, and
  // Back comes last although its z of -9 is the nearest. Plain at -0.5 lies before the two at z 0,
  // where the child precedes its parent.
  EXPECT_EQ(NamesAt({0, 0}), (Lines{"Top", "Near", "Far", "Plain", "Child", "Parent", "Back"}));
}

TEST_F(PhysicsFixture, DisablingAllCollidersLeavesInactiveObjectsAlone) {
  auto& a = Box("A", {0, 0}, false, Body::None);
  auto& b = Box("B", {0, 0}, true, Body::None);
  auto& sleeping = Box("Sleeping", {0, 0}, true, Body::None);
  sleeping.SetActive(false);
  Physics2D::DisableAllColliders();
  EXPECT_FALSE(a.GetComponent<engine::Collider2D>()->enabled());
  EXPECT_FALSE(b.GetComponent<engine::Collider2D>()->enabled());
  // The collider of an inactive object keeps its enabled flag, so it would take part again once
  // the object is switched on.
  EXPECT_TRUE(sleeping.GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(NamesAt({0, 0}), Lines{});
}

struct BadCase {
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::function<void(GameObject&)> spoil;
};

class BadShapes : public PhysicsFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadShapes, TakeNoPartAndBreakNothing) {
  auto& piece = Box("Piece", {0, 0}, false, Body::Dynamic);
  auto& bad = world.CreateObject("Bad");
  // The bad object logs too, so a contact it took part in would show up as an extra line.
  bad.AddComponent<ContactLog>()->log = &log;
  GetParam().spoil(bad);
  // Two solids report nothing, so the bad shapes are made triggers; otherwise their silence would
  // prove nothing.
  for (auto* c : bad.GetComponents<engine::Collider2D>()) c->isTrigger = true;
  Box("Good", {0.2f, 0}, true, Body::None);
  EXPECT_EQ(Step(), (Lines{"Piece enter Good", "Good enter Piece"}));
  EXPECT_EQ(NamesAt({0, 0}), (Lines{"Good", "Piece"}));
  // The piece now spans x 2.5 to 3.5, clear of Good, which ends at 0.7. The exit shows that
  // contacts still work with the bad shape present.
  piece.SetLocalPosition({3, 0, 0});
  EXPECT_EQ(Step(), (Lines{"Piece exit Good", "Good exit Piece"}));
}

// NaN compares false with every number, so a check written as "too large" or "too small" lets it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    All, BadShapes,
    ::testing::Values(
        BadCase{"NaNPosition",
                [](GameObject& o) {
                  o.SetLocalPosition({kNaN, 0, 0});
                  o.AddComponent<engine::BoxCollider2D>();
                }},
        BadCase{"HugePosition",
                [](GameObject& o) {
                  // Taken at face value this box would cover the origin, since its half-width of
                  // 5e31 exceeds its distance of 1e30.
                  o.SetLocalPosition({1e30f, 0, 0});
                  o.AddComponent<engine::BoxCollider2D>()->size = {1e32f, 1e32f};
                }},
        BadCase{"ZeroScale",
                [](GameObject& o) {
                  o.SetLocalScale({0, 0, 1});
                  o.AddComponent<engine::BoxCollider2D>();
                }},
        BadCase{"InfiniteSize",
                [](GameObject& o) {
                  o.AddComponent<engine::BoxCollider2D>()->size = {kInf, 1};
                }},
        BadCase{"NaNRotation",
                [](GameObject& o) {
                  o.SetLocalRotation(kNaN);
                  o.AddComponent<engine::BoxCollider2D>();
                }},
        BadCase{"NegativeRadius",
                [](GameObject& o) { o.AddComponent<engine::CircleCollider2D>()->radius = -1; }},
        BadCase{"TwoPointPolygon",
                [](GameObject& o) {
                  o.AddComponent<engine::PolygonCollider2D>()->points = {{0, 0}, {1, 1}};
                }},
        BadCase{"StraightLinePolygon",
                [](GameObject& o) {
                  o.AddComponent<engine::PolygonCollider2D>()->points = {
                      {-1, 0}, {0, 0}, {1, 0}, {0.5f, 0}};
                }},
        BadCase{
            "NaNCornerPolygon",
            [](GameObject& o) {
              // One unusable corner out of three drops the whole shape.
              o.AddComponent<engine::PolygonCollider2D>()->points = {{-1, 0}, {kNaN, 1}, {1, 0}};
            }},
        BadCase{"RepeatedCornerPolygon",
                [](GameObject& o) {
                  o.AddComponent<engine::PolygonCollider2D>()->points = {
                      {0, 0}, {0, 0}, {0, 0}, {0, 0}};
                }},
        BadCase{"EnormousOutline",
                [](GameObject& o) {
                  auto* p = o.AddComponent<engine::PolygonCollider2D>();
                  for (int i = 0; i < 5000; ++i) {
                    float a = static_cast<float>(i) * 6.2831853f / 5000.0f;
                    // The corners lie evenly on a unit circle around the origin, so the outline
                    // itself is sound and would hold the queried point; only their number rules it
                    // out.
                    p->points.push_back({std::cos(a), std::sin(a)});
                  }
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ASelfCrossingOutlineStillMakesAShapeAndBreaksNothing) {
  auto& o = world.CreateObject("Bowtie");
  o.AddComponent<engine::PolygonCollider2D>()->points = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
  Step();
  // The outline crosses itself at the origin. Its left lobe has the corners (-1, -1), (-1, 1) and
  // (0, 0), which holds this point.
  EXPECT_EQ(NamesAt({-0.9f, 0}), Lines{"Bowtie"});
  EXPECT_EQ(NamesAt({0, -0.9f}), Lines{}) << "outside both lobes";
}

}  // namespace
}  // namespace physicstest
