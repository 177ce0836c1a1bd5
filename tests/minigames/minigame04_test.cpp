// The column-sorting puzzle played through the pointer: which item answers a press, where
// a released item lands, the win test, the confirmed and the cancelled hint, the stored
// arrangement, and levels whose columns are too small for their items.

#include "game/minigames/column_sort/minigame04.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/contract/hint_question.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tests/minigames/column_sort_fixture.h"

namespace minigametest {
namespace {

using piecewise::HintAnswer;
using piecewise::HintQuestion;
using piecewise::MG04_DraggeableItem;
using piecewise::MG04_DropZone;
using piecewise::Minigame04;

// The shared board: column 0 has one free slot, column 1 is full and column 2 has two free. The
// top of column 0, Item0_1 of kind 2, is the item most tests drag.
SortLevel ThreeColumns() {
  return {{{3, {1, 2}}, {3, {2, 1, 1}}, {3, {2}}}};
}

// Each case drags the same item along another path, then checks the whole state it leaves: place,
// parent, column reference and which items may be dragged.
TEST_F(ColumnSortTest, ReleasedItemLandsOnTheLastOtherColumnWithRoomOrGlidesHome) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // in world units, from the top item of column 0
    int lands;               // column it ends in
  };
  const SortLevel level = ThreeColumns();
  const Vec2 top0 = SortSlot(level, 0, 1);
  // Slot 1 of column 1 is the middle of a full column, while slot 1 of column 2 is its lowest free
  // one.
  const Vec2 over1 = SortSlot(level, 1, 1), over2 = SortSlot(level, 2, 1);
  const Vec2 empty{over1.x, 7};
  const std::vector<Case> cases{
      {"onto a column with room", {top0, over2}, 2},
      {"onto a full column", {top0, over1}, 0},
      {"over empty space after touching nothing", {top0, {top0.x, 7}}, 0},
      {"across the full column onto one with room", {top0, over1, over2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts the level afresh for each case, so no drop carries over into the next.
    Play(level);
    const std::size_t before = Column(c.lands).ListChildren.size();
    DragAlong(c.path);
    // Back home the item takes its old slot, the count less one; on another column it goes on top,
    // at the old count. Both give 1 on this board, as columns 0 and 2 hold two items and one.
    const int k = static_cast<int>(c.lands == 0 ? before - 1 : before);
    ExpectResting(c.lands, k, "Item0_1");
    // The item's own reference and its parent in the scene are kept separately, so both must name
    // the new column.
    EXPECT_EQ(Item(0, 1).DropZoneParent.get(), &Column(c.lands));
    EXPECT_EQ(Object("Item0_1").parent(), &Column(c.lands).gameObject());
    // The column touched during the drag has to be forgotten at the release, or the next drop
    // could still use it.
    EXPECT_EQ(Item(0, 1).DropZoneCollided.get(), nullptr);
    EXPECT_TRUE(Item(0, 1).canDrag);
    if (c.lands != 0) {
      // Item0_0 lay under the dragged item and could not be picked up until that one left.
      EXPECT_TRUE(Item(0, 0).canDrag) << "the new top of the old column";
    }
  }
}

// Where an item lands is what it lies over at the release, not a column it brushed on the way.
TEST_F(ColumnSortTest, AReleasedItemLandsOnlyOnTheColumnItLiesOverNow) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // from the top item of column 0
    int lands;
  };
  const SortLevel level = ThreeColumns();
  const Vec2 top0 = SortSlot(level, 0, 1), over2 = SortSlot(level, 2, 1);
  // As SortLevelScene builds it, a column of three slots ends at y = -4 + 4.2 = 0.2, so a release
  // at y = 7 lies clear of it. The wiggle of 0.2 by 0.1 stays well inside the column.
  const std::vector<Case> cases{
      {"across column 2 and let go over open space", {top0, over2, {over2.x + 1.5f, 7}}, 0},
      {"onto column 2 and back over its own column", {top0, over2, top0}, 0},
      {"onto column 2 and a small wiggle there", {top0, over2, over2 + Vec2{0.2f, 0.1f}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(level);
    DragAlong(c.path);
    EXPECT_EQ(Item(0, 1).DropZoneParent.get(), &Column(c.lands));
    // Slot 1 in either outcome: above Item0_0 at home, or above Item2_0 on column 2.
    ExpectResting(c.lands, c.lands == 0 ? 1 : 1, "Item0_1");
  }
}

// Tries a covered item first, which must neither move nor sound, then holds a top item halfway
// through a drag to look at it before the release.
TEST_F(ColumnSortTest, OnlyTheTopItemAnswersThePointerAndSoundsItsPickUp) {
  Play(ThreeColumns());
  EXPECT_FALSE(Item(1, 0).canDrag);
  EXPECT_FALSE(Item(1, 1).canDrag);
  EXPECT_TRUE(Item(1, 2).canDrag);
  // Column 2 has room, so the drop would succeed if the covered item could be picked up at all.
  DragAlong({Slot(1, 0), Slot(2, 1)});
  ExpectResting(1, 0, "Item1_0");
  EXPECT_EQ(Names(1), (std::vector<std::string>{"Item1_0", "Item1_1", "Item1_2"}));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{});
  // Press and one held frame without a release keep the drag open, so the checks below see the
  // item in the hand.
  Press(Slot(0, 1));
  Frame(Slot(0, 1) + Vec2{0.5f, 1}, true);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"canputdown"});
  const Vec3 held = Object("Item0_1").position();
  EXPECT_NEAR(held.x, Slot(0, 1).x + 0.5f, 1e-3) << "the item's centre follows the pointer";
  EXPECT_NEAR(held.y, Slot(0, 1).y + 1, 1e-3);
  // While held, the item leaves its column and hangs directly under the controller.
  EXPECT_EQ(Object("Item0_1").parent(), &Controller().gameObject()) << "drawn over every column";
  // Let go half a unit to the side, at x = -2.5, the item is still far from column 1, whose box
  // starts at -0.8, so it goes home.
  Release(Slot(0, 1) + Vec2{0.5f, 1});
  EXPECT_EQ(Object("Item0_1").parent(), &Column(0).gameObject()) << "back in its column";
}

// Each drop is heard once: a landing on another column, and a column it fills with one kind.
TEST_F(ColumnSortTest, ALandingSoundsOnceAndAColumnItFillsSoundsCorrect) {
  struct Case {
    const char* what;
    SortLevel level;
    int to;  // where the top item of column 0 is let go
    std::vector<std::string> sounds;
  };
  const SortLevel open = ThreeColumns();                              // column 2 has room
  // The 2 on top of column 0 completes column 1, but kind 1 stays split between columns 0 and 2,
  // so the level is not won and no sound of a win mixes in.
  const SortLevel fills = {{{3, {1, 2}}, {3, {2, 2}}, {3, {1, 1}}}};  // column 1 wants one more 2
  // The order counts: the pick-up, then the landing, then the completed column. An item that
  // glides home adds nothing to its pick-up.
  const std::vector<Case> cases{
      {"onto a column with room", open, 2, {"canputdown", "paperdown"}},
      {"onto a full column, gliding home", open, 1, {"canputdown"}},
      {"over open space, gliding home", open, -1, {"canputdown"}},
      {"onto the column it fills with its kind", fills, 1, {"canputdown", "paperdown", "correct"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.level);
    // A target of -1 stands for open space, high above the item's own column.
    const Vec2 target = c.to < 0 ? Vec2{Slot(0, 1).x, 7} : Slot(c.to, 2);
    DragAlong({Slot(0, 1), target});
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_FALSE(Controller().won());
  }
}

// The first level's hand stays until the player has moved an item onto another column, or
// a hint has dealt the board anew under it.
TEST_F(ColumnSortTest, TheTutorialHandGoesOnlyOnceTheBoardHasChanged) {
  struct Case {
    const char* what;
    std::function<void()> act;
    bool handStays;
  };
  // The actions run only after Play has loaded the board, so they look up slots and items of the
  // current level and not of an earlier one.
  const std::vector<Case> cases{
      {"an item picked up and let go over open space",
       [this] {
         DragAlong({Slot(0, 1), {Slot(0, 1).x, 7}});
       },
       true},
      {"an item dropped on a full column",
       [this] {
         DragAlong({Slot(0, 1), Slot(1, 1)});
       },
       true},
      {"a press on a lower item",
       [this] {
         DragAlong({Slot(1, 0), Slot(2, 1)});
       },
       true},
      {"a cancelled hint", [this] { Hint(HintAnswer::CANCEL); }, true},
      {"an item landing on another column",
       [this] {
         DragAlong({Slot(0, 1), Slot(2, 1)});
       },
       false},
      {"a confirmed hint", [this] { Hint(HintAnswer::OK); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(ThreeColumns());
    // Made by hand, since the board from ThreeColumns has no tutorial of its own.
    engine::GameObject& overlay = engine::World::Current().CreateObject("Tutorial");
    auto* hand = overlay.AddComponent<piecewise::Minigame01_Tutorial>();
    // So high that presses alone can't use it up; if the hand goes, the controller took it away.
    hand->countTouchDestroy = 1000000;
    Controller().tutorial = engine::Ref<piecewise::Minigame01_Tutorial>(hand);
    c.act();
    // Gives the removal time to take effect before the world is searched.
    Wait(0.1f);
    EXPECT_EQ(
        engine::World::Current().FindObjectOfType<piecewise::Minigame01_Tutorial>() != nullptr,
        c.handStays);
    // The controller's reference must agree with the world and not go on pointing at a hand that
    // is gone.
    EXPECT_EQ(Controller().tutorial.get() != nullptr, c.handStays);
  }
}

// Asks IsWin about the starting board itself, without a move, so only the arrangement decides.
TEST_F(ColumnSortTest, WinNeedsEachKindGatheredInOneColumn) {
  struct Case {
    const char* what;
    SortLevel level;
    bool wins;
  };
  // In the third case every column holds a single kind and it still fails, because kind 1 lies in
  // two of them; in the last, no column is pure.
  const std::vector<Case> cases{
      {"each kind in a column of its own", {{{2, {1, 1}}, {2, {2, 2}}}}, true},
      {"with an empty column beside them", {{{2, {1, 1}}, {2, {}}, {2, {2, 2}}}}, true},
      {"one kind split over two columns", {{{2, {1}}, {2, {1}}, {2, {2, 2}}}}, false},
      {"a column of two kinds", {{{2, {1, 2}}, {2, {2, 1}}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.level);
    EXPECT_EQ(Controller().IsWin(), c.wins);
  }
}

TEST_F(ColumnSortTest, LastRightDropWinsAndSwitchesTheItemsOff) {
  // Two moves from a win: the 2 must go to column 2 and the 1 of column 1 to column 0.
  Play({{{2, {1, 2}}, {2, {1}}, {2, {2}}}});
  EXPECT_FALSE(Controller().won());
  // A copy taken before the first move, as the image's colour changes when the column is done.
  const engine::Color rest = Column(2).completeImage->color;
  DragAlong({Slot(0, 1), Slot(2, 1)});
  EXPECT_FALSE(Controller().won()) << "kind 1 is still split over two columns";
  EXPECT_NE(Column(2).completeImage->color, rest);
  EXPECT_EQ(Column(2).completeImage->color, Column(2).completeColor) << "a done column shows it";
  // Leaves {1, 1}, an empty column and {2, 2}; the empty one does not stand in the way of the win.
  DragAlong({Slot(1, 0), Slot(0, 1)});
  EXPECT_TRUE(Controller().won());
  // Names keep the column an item started in, so Item0_1 is meant here although it now lies in
  // column 2.
  for (const char* name : {"Item0_0", "Item1_0", "Item2_0", "Item0_1"})
    EXPECT_FALSE(Get<MG04_DraggeableItem>(name).enabled()) << name;
}

// Declining must leave no trace: the question was put once and without the badge, but both
// counters and every column are as before.
TEST_F(ColumnSortTest, CancelledHintIsNotCountedAndChangesNothing) {
  Play(ThreeColumns());
  Hint(HintAnswer::CANCEL);
  EXPECT_EQ(asked_, std::vector<std::string>{Minigame04::kHintQuestion});
  EXPECT_FALSE(badge_);
  EXPECT_EQ(Controller().hintCount(), 0) << "a declined hint costs the level no star";
  EXPECT_EQ(Controller().hintIndex, 0);
  EXPECT_EQ(Names(0), (std::vector<std::string>{"Item0_0", "Item0_1"}));
  EXPECT_EQ(Names(1), (std::vector<std::string>{"Item1_0", "Item1_1", "Item1_2"}));
  EXPECT_EQ(Names(2), std::vector<std::string>{"Item2_0"});
}

TEST_F(ColumnSortTest, WithoutADialogTheHintIsAskedInTheLogAndNotCarriedOut) {
  Play(ThreeColumns());
  // Raised directly and not through Hint, so nothing gives an answer and the question ends up in
  // the log as a warning.
  piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint);
  EXPECT_EQ(Controller().hintCount(), 0) << "not carried out, so not counted";
  EXPECT_EQ(Controller().hintIndex, 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, Minigame04::kHintQuestion));
}

// Plays hints until the level is won, and after each one checks the gathered column, the earlier
// ones and the rest of the board.
TEST_F(ColumnSortTest, EachConfirmedHintGathersAKindAndDealsTheRestOnlyAfterIt) {
  // The items left over are dealt at random, so several seeds are tried; the rules checked below
  // must hold for each.
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(static_cast<unsigned>(seed));
    Play({{{3, {2, 1, 3}}, {3, {3, 2, 1}}, {3, {1, 3, 2}}, {3, {}}}});
    // Item0_0 (kind 2) is the scene's first item: the first hint gathers kind 2.
    for (int hint = 0; hint < 3 && !Controller().won(); ++hint) {
      // Taken before the hint, to compare the columns gathered earlier with what they held then.
      const std::vector<std::vector<std::string>> before{Names(0), Names(1), Names(2), Names(3)};
      // Has to be read before the hint, since the gathered items leave ListDragItems and another
      // kind then comes first.
      const int kind = Controller().ListDragItems.front()->type;
      Hint(HintAnswer::OK);
      EXPECT_EQ(Controller().hintIndex, hint + 1);
      // Hint number h, counted from 0, fills column h, so the gathered columns grow from the left.
      EXPECT_EQ(Kinds(hint), (std::vector<int>{kind, kind, kind}));
      for (int earlier = 0; earlier < hint; ++earlier)
        EXPECT_EQ(Names(earlier), before[static_cast<std::size_t>(earlier)]) << "kept";
      for (int c = 0; c < 4; ++c) {
        EXPECT_LE(Column(c).ListChildren.size(), 3u);
        for (std::size_t k = 0; k < Column(c).ListChildren.size(); ++k)
          ExpectResting(c, static_cast<int>(k), Names(c)[k]);
      }
      // What is still in the list is what can still be dealt. None of it may be of the gathered
      // kind or lie in a gathered column, which would undo the progress.
      for (const auto& item : Controller().ListDragItems) {
        EXPECT_NE(item->type, kind);
        EXPECT_GT(item->DropZoneParent->gameObject().SiblingIndex(), hint) << "dealt after it";
      }
    }
    // Three kinds need at most three hints. The loop may stop sooner, when a random deal happens
    // to sort the rest.
    EXPECT_TRUE(Controller().won());
    EXPECT_EQ(Controller().hintCount(), 0) << "reported with the win and reset";
  }
}

// The player can still move gathered items, so a later hint has to repair the earlier columns
// before it adds its own.
TEST_F(ColumnSortTest, HintTakesBackWhatThePlayerMovedOntoOrOffAGatheredColumn) {
  engine::Random::Seed(3);
  Play({{{2, {1, 2}}, {2, {2, 1}}, {2, {}}, {2, {}}}});
  Hint(HintAnswer::OK);
  ASSERT_EQ(Kinds(0), (std::vector<int>{1, 1}));
  // A gathered item moves away to an empty later column.
  const int spare = Column(2).ListChildren.empty() ? 2 : 3;
  // The two items of kind 2 are dealt among columns 1 to 3 and could occupy both 2 and 3. The
  // fixed seed avoids that, and this stops the test if it ever doesn't.
  ASSERT_TRUE(Column(spare).ListChildren.empty());
  DragAlong({Slot(0, 1), Slot(spare, 0)});
  ASSERT_EQ(Kinds(0), std::vector<int>{1});
  // The second hint must do both: bring the strayed 1 back to column 0 and gather kind 2 in column
  // 1.
  Hint(HintAnswer::OK);
  EXPECT_EQ(Kinds(0), (std::vector<int>{1, 1})) << "the gathered item is back";
  EXPECT_EQ(Kinds(1), (std::vector<int>{2, 2}));
  EXPECT_TRUE(Controller().won());
}

TEST_F(ColumnSortTest, StoredArrangementStaysUnlessTheLevelDealsAtRandom) {
  SortLevel level{{{3, {1, 2, 3}}, {3, {3, 2, 1}}, {3, {2, 3, 1}}, {3, {}}}};
  Play(level);
  EXPECT_EQ(Names(0), (std::vector<std::string>{"Item0_0", "Item0_1", "Item0_2"}));
  EXPECT_EQ(Kinds(1), (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(Column(3).ListChildren.empty());
  ExpectResting(2, 2, "Item2_2");

  // The same board from here on, now dealt anew at each start, so the stored order may no longer
  // be relied on.
  level.autoConfuse = true;
  // Counts how often each arrangement came up; only the number of different ones is used.
  std::map<std::vector<int>, int> arrangements;
  for (int seed = 1; seed <= 6; ++seed) {
    engine::Random::Seed(static_cast<unsigned>(seed));
    Play(level);
    std::vector<int> all;
    std::size_t items = 0;
    for (int c = 0; c < 4; ++c) {
      EXPECT_LE(Column(c).ListChildren.size(), 3u);
      items += Column(c).ListChildren.size();
      for (int kind : Kinds(c)) all.push_back(kind);
      // A 0 closes each column, as no kind here is 0. Without it {1, 2}, {3} and {1}, {2, 3} would
      // read alike; with it they are 1 2 0 3 0 and 1 0 2 3 0.
      all.push_back(0);
      for (std::size_t k = 0; k < Column(c).ListChildren.size(); ++k)
        ExpectResting(c, static_cast<int>(k), Names(c)[k]);
    }
    EXPECT_EQ(items, 9u);
    ++arrangements[all];
  }
  // Two seeds may deal the same board by chance, so it is enough that the six don't all agree.
  EXPECT_GT(arrangements.size(), 1u) << "the deal is random";
}

TEST_F(ColumnSortTest, LevelWithTooFewSlotsIsDealtAndHintedToAnEnd) {
  engine::Random::Seed(7);
  // Six items for 2 x 2 = 4 slots, dealt at random: no deal can respect the counts, so this must
  // be reported, and the level must still start.
  Play({{{2, {1, 1, 2}}, {2, {2, 3, 3}}}, true});
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "room for only 4"));
  std::size_t items = Column(0).ListChildren.size() + Column(1).ListChildren.size();
  EXPECT_EQ(items, 6u) << "no item is lost";
  // One hint more than there are kinds, to show that each of them comes to an end even when its
  // items find no room.
  for (int hint = 0; hint < 4; ++hint) Hint(HintAnswer::OK);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "has room for the items the hint deals"));
  // Counted again after the hints, since gathering and dealing could each drop an item that has no
  // slot.
  items = Column(0).ListChildren.size() + Column(1).ListChildren.size();
  EXPECT_EQ(items, 6u);
  // Still playable: the top of a column answers.
  EXPECT_TRUE(Column(1).ListChildren.back()->canDrag);
}

}  // namespace
}  // namespace minigametest
