// The row-order puzzle played through the pointer: where the gap goes while a picture is
// held (rows on either side of the origin), a picture dropped back where it was, a picture
// taken past the last one, the delayed win test while pictures still glide, the win
// fired once, both win tests with and without an alternative order, hints (also during a
// drag), and the authoring checks of a row.

#include "game/minigames/row_order/minigame02.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::MG02_Draggeable;
using piecewise::MG02_DropZone;
using piecewise::Minigame02;

// World units between neighbouring slot centres. Pictures are 1.6 wide, so 0.4 stays free between
// two of them and a press on a slot centre can only hit the picture in that slot.
constexpr float kSpacing = 2.0f;
constexpr float kSide = 1.6f;

// A compact description of a row level; pictures are named P<solved index>.
struct RowLevel {
  // Line({2, 0, 1}) puts P2 at child 0, P0 at child 1 and P1 at child 2. The length of this list
  // also sets the number of slots.
  std::vector<int> start;  // the solved index of the picture at each child index
  float rowX = 0;          // where the row's middle lies
  std::string checkType = "ChildIndex";
  std::vector<int> types;  // type of each picture by solved index; empty: the index itself
  std::vector<int> primary;  // the solution list; empty: the types in solved order
  std::vector<int> alternative;
  bool strayChild = false;  // a child that is not a picture

  // The setters return the object itself, so a level can be described in one expression, as in
  // Line({0, 1, 2}).At(2).Stray().
  RowLevel& At(float x) { rowX = x; return *this; }
  RowLevel& Check(std::string type) { checkType = std::move(type); return *this; }
  RowLevel& Types(std::vector<int> t) { types = std::move(t); return *this; }
  RowLevel& Alternative(std::vector<int> a) { alternative = std::move(a); return *this; }
  RowLevel& Stray() { strayChild = true; return *this; }
};

// A row starting in this order (solved indices by child index).
RowLevel Line(std::vector<int> start) {
  RowLevel l;
  l.start = std::move(start);
  return l;
}

// Slots are centred on rowX. With rowX 0, three pictures stand at -2, 0 and 2, and four at -3, -1,
// 1 and 3.
float SlotX(const RowLevel& l, int k) {
  const float n = static_cast<float>(l.start.size());
  return l.rowX + (static_cast<float>(k) - (n - 1) / 2) * kSpacing;
}

Json Rect(float w, float h, Vec2 at = {}) {
  return {{"type", "RectTransform"},
          {"fields", {{"sizeDelta", {w, h}}, {"anchoredPosition", {at.x, at.y}}}}};
}

// k is a solved index, not a child index. A non-empty types list needs an entry for each picture,
// as the lookup has no bounds check.
int TypeOf(const RowLevel& l, int k) {
  return l.types.empty() ? k : l.types[static_cast<std::size_t>(k)];
}

// Builds the scene from two orders: the children follow the start order, while the references,
// slots and solution follow the solved order. A test can thus load a shuffled row that still knows
// its solution.
Json RowScene(const RowLevel& l) {
  const int n = static_cast<int>(l.start.size());
  Json pictures = Json::array(), refs = Json::array(), slots = Json::array();
  for (int i = 0; i < n; ++i) {
    const int k = l.start[static_cast<std::size_t>(i)];
    // The name and type come from the solved index k, the position from the child index i. The
    // position is relative to the row, which itself stands at rowX, so rowX is taken off again.
    pictures.push_back(
        {{"name", "P" + std::to_string(k)},
         {"components",
          {Rect(kSide, kSide, {SlotX(l, i) - l.rowX, 0}),
           {{"type", "MG02_Draggeable"}, {"fields", {{"type", TypeOf(l, k)}}}}}},
         {"children",
          {{{"name", "Image"}, {"components", {Rect(kSide, kSide), {{"type", "Image"}}}}}}}});
  }
  // The stray comes after the pictures, so their child indices stay as given. It gets no reference
  // and no slot.
  if (l.strayChild) pictures.push_back({{"name", "Label"}, {"components", {Rect(1, 1)}}});
  std::vector<int> solution = l.primary;
  for (int k = 0; k < n; ++k) {
    // References go by solved index, so entry k is P<k> wherever that picture starts. The slot
    // beside it keeps rowX, unlike the pictures' own positions.
    refs.push_back({{"ref", "Minigame02/Row/P" + std::to_string(k)}});
    slots.push_back({SlotX(l, k), 0, 0});
    // The strips' solution is the child index each was recorded at; the kinds', their types.
    if (l.primary.empty()) solution.push_back(l.checkType == "ChildIndex" ? k : TypeOf(l, k));
  }
  Json controller = {{"CheckType", l.checkType}, {"MG02_DropZone", {{"ref", "Minigame02/Row"}}}};
  // Any check other than ChildIndex, so both Type and Space, gets its solution under
  // ListSiblingIndexType.
  controller[l.checkType == "ChildIndex" ? "ListSiblingIndexPrimitive" : "ListSiblingIndexType"] = solution;
  controller["ListSiblingIndexType2"] = l.alternative;
  return {{"objects",
           {{{"name", "Minigame02"},
             {"components",
              {{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
               Rect(10.8f, 19.2f),
               {{"type", "Minigame02"}, {"fields", controller}}}},
             {"children",
              {{{"name", "Row"},
                {"components",
                 {Rect(kSpacing * static_cast<float>(n), kSide, {l.rowX, 0}),
                  {{"type", "MG02_DropZone"},
                   {"fields", {{"ListChildrents", refs}, {"ListInitPos", slots}}}}}},
                {"children", pictures}}}}}}}};
}

class RowOrderTest : public LevelFixture {
 protected:
  RowOrderTest() {
    // Registered before a test loads its level, so a win fired at any time after that is counted.
    // Each firing adds one, which lets a test tell a single win from a repeated one.
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [this] { ++wins; }));
  }

  // Keeps the level because Slot() works out its positions from it, and drops the sounds made so
  // far so that a test sees only those of its own actions.
  void Play(const RowLevel& level) {
    level_ = level;
    WriteScene("Row", RowScene(level));
    LoadLevel("Row");
    TakeSounds();
  }
  Minigame02& Controller() { return Get<Minigame02>("Minigame02"); }
  MG02_DropZone& Row() { return Get<MG02_DropZone>("Row"); }
  // Searches the row's recorded references instead of its children, because a held picture is not
  // a child of the row. If nothing matches, the test fails and the row's object is returned just
  // to have a valid reference.
  engine::GameObject& Picture(int k) {
    for (const auto& ref : Row().ListChildrents)
      if (ref && ref->gameObject().name() == "P" + std::to_string(k)) return ref->gameObject();
    ADD_FAILURE() << "no picture P" << k;
    return Row().gameObject();
  }
  Vec2 Slot(int i) const { return {SlotX(level_, i), 0}; }
  // The solved index of the picture at each child index of the row.
  std::vector<int> Order() {
    // A child that is not a picture gives -1. For a picture the number is read from its name, so
    // "P2" gives 2.
    std::vector<int> order;
    for (const auto& child : Row().gameObject().children())
      order.push_back(child->GetComponent<MG02_Draggeable>() ? std::stoi(child->name().substr(1)) : -1);
    return order;
  }
  // Presses the picture at child index `from`, moves it to x in `steps` held frames, holds
  // it there while the row makes room, and lets go.
  void DragTo(int from, float x, int steps = 8) {
    // Starts from the slot's centre, so the picture at this child index must have settled there
    // before the call.
    const Vec2 at = Slot(from);
    Press(at);
    for (int i = 1; i <= steps; ++i) Frame({at.x + (x - at.x) * static_cast<float>(i) / steps, 0.3f}, true);
    // The pointer swings by 0.01 to either side of x, so no two of these frames have the same
    // position while the row makes room. The picture may still be gliding when this returns, so
    // tests wait before they check where it rests.
    for (int i = 0; i < 16; ++i) Frame({x + (i % 2 ? 0.01f : -0.01f), 0.3f}, true);
    Release({x, 0.3f});
  }

  RowLevel level_;
  int wins = 0;
};

// The gap follows the picture wherever the row lies: left of the origin, on it, right of it
// (and inside the play area, as every level's row does: a held picture stays inside it).
struct RowPlace {
  const char* name;
  float rowX;
};

class RowPlaceTest : public RowOrderTest, public ::testing::WithParamInterface<RowPlace> {};

TEST_P(RowPlaceTest, AFirstPictureDraggedPastTheLastEndsLast) {
  // With the row on the origin the picture goes from -2 to 2.5, half a unit past the last slot.
  // The other two each move up one place, giving 1, 2, 0.
  Play(Line({0, 1, 2}).At(GetParam().rowX));
  DragTo(0, Slot(2).x + 0.5f);
  Wait(0.5f);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));
  EXPECT_NEAR(Picture(0).position().x, Slot(2).x, 1e-3f);
  EXPECT_NEAR(Picture(1).position().x, Slot(0).x, 1e-3f);
}

TEST_P(RowPlaceTest, APictureDraggedOnePlaceRightSwapsWithItsNeighbour) {
  Play(Line({1, 0, 2}).At(GetParam().rowX));
  // The target lies a quarter of the spacing, 0.5 units, beyond the centre of slot 1: past the
  // neighbour but well short of slot 2. The swap also solves the row, so the win is checked here
  // too.
  DragTo(0, Slot(1).x + kSpacing / 4);
  Wait(0.5f);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Controller().won());
  EXPECT_EQ(wins, 1);
}

TEST_P(RowPlaceTest, TheGapStandsAtItsSlotWhileAPictureIsHeld) {
  Play(Line({0, 1, 2, 3}).At(GetParam().rowX));
  const Vec2 at = Slot(1);
  Press(at);
  for (int i = 1; i <= 8; ++i) Frame({at.x + (Slot(2).x + 0.5f - at.x) * static_cast<float>(i) / 8, 0}, true);
  for (int i = 0; i < 4; ++i) Frame({Slot(2).x + 0.5f + (i % 2 ? 0.01f : 0), 0}, true);
  const auto& children = Row().gameObject().children();
  // The held picture has left the row, and its gap takes up a place among the children: three
  // pictures and the gap make four.
  ASSERT_EQ(children.size(), 4u);
  const engine::GameObject* gap = Picture(1).GetComponent<MG02_Draggeable>()->placeHolder.get();
  ASSERT_NE(gap, nullptr);
  // Picked up at child 1 and held at half a unit past slot 2, the picture has its gap at index 2.
  // The gap must also stand at that slot's x, not only have the right index.
  EXPECT_EQ(gap->SiblingIndex(), 2);
  EXPECT_NEAR(gap->position().x, Slot(2).x, 1e-3f);
  Release({Slot(2).x + 0.5f, 0});
  Wait(0.3f);
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3}));
}

// With three pictures the slots lie at -4, -2, 0, then at -2, 0, 2, then at 0, 2, 4, so the same
// drags run through negative, mixed and positive coordinates.
INSTANTIATE_TEST_SUITE_P(Rows, RowPlaceTest,
                         ::testing::Values(RowPlace{"LeftOfTheOrigin", -2.0f},
                                           RowPlace{"OnTheOrigin", 0.0f},
                                           RowPlace{"RightOfTheOrigin", 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowOrderTest, APictureDroppedBackWhereItWasEndsInItsOldSlot) {
  Play(Line({2, 0, 1}));
  // Child 1 is P0. The pointer strays by 0.4 at most, far less than the 2 units to the next slot,
  // so the order must not change.
  const Vec2 at = Slot(1);
  Press(at);
  Frame({at.x + 0.4f, 0.2f}, true);
  Frame({at.x + 0.2f, 0.1f}, true);
  Frame({at.x, 0}, true);
  Release({at.x, 0});
  Wait(0.4f);
  EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1}));
  EXPECT_NEAR(Picture(0).position().x, at.x, 1e-3f);
  EXPECT_NEAR(Picture(0).localScale().x, 1.0f, 1e-3f) << "it settles back to its size";
  EXPECT_FALSE(Controller().won());
}

TEST_F(RowOrderTest, ADragSoundsTouchMovementAndDown) {
  Play(Line({1, 0, 2}));
  // Play() has already dropped the loading sounds, so a name found below comes from this drag.
  DragTo(0, Slot(1).x + kSpacing / 4);
  const auto sounds = TakeSounds();
  for (const char* name : {"papertouch", "papermovement", "paperdown"})
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), name), sounds.end()) << name;
}

TEST_F(RowOrderTest, TheWinComesATenthOfASecondAfterTheDropWhilePicturesStillGlide) {
  Play(Line({1, 0, 2}));
  DragTo(0, Slot(1).x + kSpacing / 4);
  EXPECT_FALSE(Controller().won()) << "not at the drop itself";
  Wait(0.05f);
  EXPECT_FALSE(Controller().won());
  // 0.05 and 0.07 seconds make 0.12 since the drop: just past the tenth of a second, yet too early
  // for the glide to have ended.
  Wait(0.07f);
  EXPECT_TRUE(Controller().won());
  EXPECT_GT(std::abs(Picture(1).position().x - Slot(1).x), 1e-3f) << "the dropped picture still glides";
  Wait(0.5f);
  EXPECT_EQ(wins, 1) << "the glides' own win tests find the level won and change nothing";
  EXPECT_FALSE(Picture(0).GetComponent<MG02_Draggeable>()->enabled()) << "no picture takes drags";
}

TEST_F(RowOrderTest, AfterTheWinAPressMovesNothing) {
  Play(Line({1, 0, 2}));
  DragTo(0, Slot(1).x + kSpacing / 4);
  Wait(0.5f);
  ASSERT_TRUE(Controller().won());
  // The row is now in order, so this presses P0 and tries to take it past the end. Neither the
  // order nor the win count may change.
  DragTo(0, Slot(2).x + 0.5f);
  Wait(0.5f);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(wins, 1);
}

// Both win tests read the order of the row.
struct OrderCase {
  const char* name;
  std::string checkType;
  std::vector<int> types;  // by solved index
  std::vector<int> start;
  std::vector<int> alternative;
  // The answer expected from IsWin() on the row as loaded, with no drag and no delay.
  bool won;
};

class RowWinTest : public RowOrderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RowWinTest, TheOrderDecides) {
  const OrderCase& c = GetParam();
  Play(Line(c.start).Check(c.checkType).Types(c.types).Alternative(c.alternative));
  // Asks the controller directly, so a case depends only on the order, the types and the accepted
  // lists.
  EXPECT_EQ(Controller().IsWin(), c.won);
}

// In the case with two of a kind, the start order 0, 2, 1, 3 still reads as types 1, 2, 2, 3 and
// wins. In the mixed case the row reads 2, 1, 3, which matches neither 1, 2, 3 nor 3, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Orders, RowWinTest,
    ::testing::Values(
        OrderCase{"StripsInPictureOrder", "ChildIndex", {}, {0, 1, 2, 3}, {}, true},
        OrderCase{"StripsWithTwoSwapped", "ChildIndex", {}, {0, 2, 1, 3}, {}, false},
        OrderCase{"KindsInOrder", "Type", {1, 2, 3}, {0, 1, 2}, {}, true},
        OrderCase{"KindsReversedWithoutAnAlternative", "Type", {1, 2, 3}, {2, 1, 0}, {}, false},
        OrderCase{"KindsReversedWithTheReverseAccepted", "Type", {1, 2, 3}, {2, 1, 0}, {3, 2, 1}, true},
        OrderCase{"KindsMixedWithAnAlternative", "Type", {1, 2, 3}, {1, 0, 2}, {3, 2, 1}, false},
        OrderCase{"TwoOfAKindSwapped", "Type", {1, 2, 2, 3}, {0, 2, 1, 3}, {}, true},
        OrderCase{"SpaceActsAsType", "Space", {1, 2, 3}, {2, 1, 0}, {3, 2, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowOrderTest, ARowWithAStrayChildIsNeverWonAndSaysSo) {
  Play(Line({0, 1, 2}).Stray());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Minigame02/Row/Label in the row is not a picture"));
  // The three pictures do stand in their solved order, so the stray child alone keeps the row from
  // being won.
  EXPECT_FALSE(Controller().IsWin());
}

TEST_F(RowOrderTest, AStripWhoseTypeIsNotItsSolvedIndexIsNamedAtStart) {
  // The solution for strips is made of indices, here 0, 1, 2, so P1 with type 5 does not fit it.
  // P0 has type 0 and must not be named, although it starts out of place.
  Play(Line({1, 0, 2}).Types({0, 5, 2}));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Minigame02/Row/P1 has type 5"));
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Minigame02/Row/P0 has type"));
}

TEST_F(RowOrderTest, StripsWhoseTypesAreTheirIndicesStartQuietly) {
  Play(Line({1, 0, 2}));
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "Minigame02"));
}

TEST_F(RowOrderTest, EachHintPlacesOnePictureAndTheHintsWinOnce) {
  Play(Line({3, 2, 0, 1}));
  int hints = 0;
  // The limit of six ends the loop if hints never win the level. Each wait is long enough for the
  // glide and for the delayed win test after it.
  while (!Controller().won() && hints < 6) {
    EventHandler::ExecuteEvent(EventID::m_on_hint);
    ++hints;
    Wait(0.4f);
    if (hints == 1) {
      EXPECT_EQ(Order()[0], 0);
    }
  }
  EXPECT_TRUE(Controller().won());
  // Four misplaced pictures need only three hints, because once three stand in their slots the
  // last one has just its own slot left.
  EXPECT_EQ(hints, 3);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RowOrderTest, AHintOnARowInOrderOnlyCountsTheHint) {
  Play(Line({0, 1, 2}));
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(0.4f);
  EXPECT_EQ(Controller().hintCount(), 1);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_NEAR(Picture(0).position().x, Slot(0).x, 1e-3f);
}

TEST_F(RowOrderTest, APictureAHintMovesTakesNoPressUntilItArrives) {
  Play(Line({1, 0, 2}));
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // P0 glides from slot 1 to slot 0; a press on it on the way does nothing.
  Frame(Slot(0), false);
  // Takes the position after one frame of the glide, so that the press lands on the picture itself
  // and not on the slot it left.
  const Vec2 on = {Picture(0).position().x, 0};
  Press(on);
  Frame({on.x + 1.0f, 0}, true);
  Frame({on.x + 2.0f, 0}, true);
  EXPECT_FALSE(Picture(0).GetComponent<MG02_Draggeable>()->Dragging);
  Release({on.x + 2.0f, 0});
  Wait(0.5f);
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RowOrderTest, AHintDuringADragLeavesTheHeldPictureInTheHand) {
  Play(Line({1, 2, 0}));  // P0 is the first misplaced picture
  // With three pictures slot 2 is at x = 2, so P0 is held at 1.7, 1.5, while its solved slot is at
  // x = -2. A hint that moved it would show clearly in the position checks.
  const Vec2 at = Slot(2);
  const Vec2 held = {at.x - 0.3f, 1.5f};
  Press(at);
  Frame({at.x - 0.15f, 0.8f}, true);
  Frame(held, true);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Frame(held, true);
  Wait(0.1f);
  MG02_Draggeable& picture = *Picture(0).GetComponent<MG02_Draggeable>();
  EXPECT_TRUE(picture.Dragging);
  EXPECT_NE(Picture(0).parent(), &Row().gameObject()) << "still held above the row";
  EXPECT_NEAR(Picture(0).position().x, held.x, 1e-3f);
  EXPECT_NEAR(Picture(0).position().y, held.y, 1e-3f);
  Release(held);
  Wait(0.5f);
  EXPECT_EQ(Picture(0).parent(), &Row().gameObject());
  // The hint is counted even though the picture it was meant for stayed in the hand.
  EXPECT_EQ(Controller().hintCount(), 1);
}

TEST_F(RowOrderTest, ADragCaughtMidGlideStaysInTheHand) {
  Play(Line({1, 0, 2}));
  // Dropped far from its slot, P1 glides back; caught at once, it must not go on gliding.
  const Vec2 at = Slot(0);
  Press(at);
  Frame({at.x, 1.0f}, true);
  Frame({at.x, 3.0f}, true);
  Release({at.x, 3.0f});
  Frame({at.x, 3.0f}, false);
  const Vec3 caught = Picture(1).position();
  // Makes sure there is a glide left to catch. Had the picture already arrived, the checks below
  // would prove nothing.
  ASSERT_GT(caught.y, 0.5f) << "still on its way back";
  Press({caught.x, caught.y});
  Frame({caught.x + 0.1f, caught.y + 0.1f}, true);
  Frame({caught.x + 0.2f, caught.y + 0.2f}, true);
  // Longer than the rest of the glide would need, so a glide that had not been stopped would have
  // pulled the picture down to y = 0 by now.
  Wait(0.4f);
  EXPECT_NEAR(Picture(1).position().y, caught.y + 0.2f, 1e-3f) << "the old glide stopped";
  Release({caught.x + 0.2f, caught.y + 0.2f});
  Wait(0.5f);
  EXPECT_NEAR(Picture(1).position().y, 0, 1e-3f);
}

// Level building: a row holds pictures only.
TEST_F(RowOrderTest, RecordingARowRefusesAChildThatIsNotAPictureByName) {
  Play(Line({0, 1, 2}).Stray());
  // The scene loaded three references and three slots, so the empty lists below show that a
  // refused recording also drops what was there before.
  EXPECT_FALSE(Row().SaveInitPos());
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Minigame02/Row/Label is not a picture"));
  EXPECT_TRUE(Row().ListChildrents.empty());
  EXPECT_TRUE(Row().ListInitPos.empty());
}

TEST_F(RowOrderTest, RecordingTheSolvedRowGivesSlotsAndTheSolution) {
  Play(Line({0, 1, 2}).Check("Type").Types({4, 7, 9}));
  Minigame02& controller = Controller();
  // Emptied first, so the values checked below can only come from SaveDataWin() and not from the
  // scene.
  controller.ListSiblingIndexType.clear();
  ASSERT_TRUE(Row().SaveInitPos());
  controller.SaveDataWin();
  EXPECT_EQ(controller.ListSiblingIndexType, (std::vector<int>{4, 7, 9}));
  ASSERT_EQ(Row().ListInitPos.size(), 3u);
  EXPECT_NEAR(Row().ListInitPos[2].x, Slot(2).x, 1e-3f);
  // The check type decides what is recorded and where: the same row gives its types 4, 7, 9 under
  // Type, but its child indices 0, 1, 2 in the other list under ChildIndex.
  controller.CheckType = piecewise::CheckWinType::ChildIndex;
  controller.SaveDataWin();
  EXPECT_EQ(controller.ListSiblingIndexPrimitive, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace minigametest

namespace minigametest {
namespace {

TEST_F(RowOrderTest, LeavingTheLevelWithAPictureInTheHandIsQuiet) {
  Play(Line({1, 0, 2}));
  Press(Slot(0));
  Frame({Slot(0).x + 0.5f, 0.5f}, true);
  Frame({Slot(0).x + 1.0f, 0.8f}, true);
  ASSERT_TRUE(Picture(1).GetComponent<MG02_Draggeable>()->Dragging);
  Controller().LeaveLevel();
  // Written and loaded without Play(), since the pointer must still be down when the next level
  // arrives. The release below then comes after the picture's own level has been left.
  WriteScene("Next", RowScene(Line({2, 1, 0})));
  LoadLevel("Next");
  Wait(0.3f);
  Release({0, 0});
  Wait(0.3f);
  EXPECT_FALSE(Logged(engine::LogLevel::Error, "MG02_"));
  // The counter belongs to the fixture and carries over from one level to the next, so a late win
  // from the first level would show here.
  EXPECT_EQ(wins, 0) << "the level left is not won";
}

}  // namespace
}  // namespace minigametest
