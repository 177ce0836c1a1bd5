// The pair-sorting puzzle in a level of its own: releases over a zone with room, a full
// zone, open space and the item's own zone; the pair sound at the release; the win at the
// end of the last flight, once; hints on mixed, half-filled and solved boards, and while a
// hint or the player is still moving things; the deal; the tutorial hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/sort_pairs/minigame09.h"
#include "game/minigames/sort_pairs/minigame09_tutorial.h"
#include "tests/minigames/level_fixture.h"
#include "tests/minigames/sort_pairs_level.h"

namespace minigametest {
namespace {

using piecewise::MG09_DragableItem;
using piecewise::MG09_Dropzone;
using piecewise::Minigame09;

constexpr float kFlight = 0.5f;  // the test levels' moveSpeed

// Loads a board written as kinds, plays it through the pointer and reads it back. Zone and slot
// arguments count from 0, while Item takes the number in the item's name, from 1.
class SortPairsTest : public LevelFixture {
 protected:
  void Load(const PairLevel& level) {
    WriteScene("Pair_Test", PairLevelScene(level));
    LoadLevel("Pair_Test");
    // Runs a frame with the pointer up and away from the zones before the test starts; the sounds
    // so far are then thrown away, so later counts hold only what the test caused.
    Frame({0, -9}, false);
    TakeSounds();
  }
  Minigame09& Game() { return Get<Minigame09>("Minigame09"); }
  MG09_Dropzone& Zone(int z) { return Get<MG09_Dropzone>("Zone_" + std::to_string(z + 1)); }
  MG09_DragableItem& Item(int n) { return Get<MG09_DragableItem>("Item_" + std::to_string(n)); }
  // Null when the slot is free. Tests that follow an item take its reference from here before
  // moving it, since the slot's content changes at the release.
  MG09_DragableItem* InSlot(int z, int s) { return Zone(z).ListSlot()[s].child.get(); }
  Vec2 At(MG09_DragableItem& item) { return item.gameObject().position().xy(); }

  // The board as kinds, zone by zone.
  std::vector<std::vector<int>> Board() {
    // Has the same form as PairLevel::zones, with 0 for a free slot, so an expected board is
    // written just like the board loaded.
    std::vector<std::vector<int>> board;
    for (const auto& ref : Game().dropzones) {
      board.emplace_back();
      for (const auto& slot : ref->ListSlot())
        board.back().push_back(slot.child ? slot.child->type : 0);
    }
    return board;
  }
  // Every item lies in exactly one slot, of the zone it names, and rests on that slot's point.
  void ExpectSoundArrangement() {
    // Call this only when nothing is in flight: a slot is taken at the release, but the item
    // reaches its rightPos when the flight ends. Counting the slots catches both an item that no
    // slot holds and one left behind in its old slot as well as the new one.
    for (const auto& ref : Game().dragableItems) {
      MG09_DragableItem& item = *ref;
      int slots = 0;
      for (const auto& zone : Game().dropzones)
        for (const auto& slot : zone->ListSlot())
          if (slot.child.get() == &item) {
            ++slots;
            EXPECT_EQ(zone.get(), item.dropzoneParent.get()) << item.gameObject().name();
            EXPECT_NEAR(Vec2::Distance(MG09_Dropzone::PointOf(slot), item.rightPos), 0, 1e-4)
                << item.gameObject().name();
          }
      EXPECT_EQ(slots, 1) << item.gameObject().name();
      EXPECT_NEAR(Vec2::Distance(At(item), item.rightPos), 0, 1e-3)
          << item.gameObject().name() << " rests off its slot";
    }
  }
  void Hint() { piecewise::EventHandler::ExecuteEvent(piecewise::EventID::m_on_hint); }
  int Wins() {
    const auto events = AnalyticsEvents();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The event goes out with the win, and counting it shows whether the win ran twice.
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("use_hint_chap_level_", 0) == 0;
    }));
  }
  static int Count(const std::vector<std::string>& sounds, const std::string& clip) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }
};

// ---- Releases ---------------------------------------------------------------------------

struct ReleaseCase {
  const char* name;
  std::vector<std::vector<int>> zones;
  // Zone and slot indices count from 0, here and in the end position.
  int fromZone, fromSlot;  // the item dragged
  Vec2 to;                 // where it is let go
  int endZone, endSlot;    // where it rests after its flight
  bool pairSound;
};

class SortPairsRelease : public SortPairsTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Checks the move in three stages: held, just released, and landed. The zones must already agree
// at the release, before the flight has ended, because a second move or a hint may look at them in
// the meantime.
TEST_P(SortPairsRelease, TheItemFliesToItsSlotAndTheZonesAgree) {
  const ReleaseCase& c = GetParam();
  Load({c.zones});
  MG09_DragableItem& item = *InSlot(c.fromZone, c.fromSlot);
  const Vec2 from = At(item);
  Press(from);
  Frame((from + c.to) * 0.5f, true);
  Frame(c.to, true);
  // Carried by its centre, no grab offset.
  EXPECT_NEAR(Vec2::Distance(At(item), c.to), 0, 1e-3);
  Frame(c.to, true);
  auto* card = item.gameObject().GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(card->sortingOrder, MG09_DragableItem::kHeldOrder) << "lifted over the others";
  EXPECT_FLOAT_EQ(item.gameObject().localScale().x, MG09_DragableItem::kHeldScale);
  Release(c.to);
  // TakeSounds empties the record, so the count after the landing sees only sounds played during
  // the flight.
  EXPECT_EQ(Count(TakeSounds(), "correct"), c.pairSound ? 1 : 0)
      << "the pair sound plays at the release";
  EXPECT_EQ(card->sortingOrder, MG09_DragableItem::kHeldOrder)
      << "still above the others in flight";
  EXPECT_EQ(InSlot(c.endZone, c.endSlot), &item);
  EXPECT_EQ(item.dropzoneParent.get(), &Zone(c.endZone));
  Wait(kFlight + 0.1f);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 0) << "no second pair sound when it lands";
  EXPECT_EQ(card->sortingOrder, MG09_DragableItem::kRestingOrder) << "settled among the others";
  EXPECT_FLOAT_EQ(item.gameObject().localScale().x, 1.0f);
  ExpectSoundArrangement();
}

// A zone with room puts the item in its first free slot, even when the item came from that zone:
// {0, 1} becomes {1, 0}. A full zone or open space sends it back to the slot it left. The sound
// depends on the kinds that end up together: dropping a 2 on {2, 0} plays it, dropping a 1 there
// does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortPairsRelease,
    ::testing::Values(
        ReleaseCase{
            "OntoAnotherZoneWithRoom", {{1, 2}, {0, 0}, {2, 1}}, 0, 1, PairZoneAt(1), 1, 0, false},
        ReleaseCase{"OntoAZoneWhoseOtherSlotHoldsItsKind",
                    {{1, 2}, {2, 0}, {1, 0}},
                    0,
                    1,
                    PairZoneAt(1),
                    1,
                    1,
                    true},
        ReleaseCase{"OntoAFullZone", {{1, 2}, {0, 0}, {2, 1}}, 0, 1, PairZoneAt(2), 0, 1, false},
        ReleaseCase{"OutsideEveryZone", {{1, 2}, {0, 0}, {2, 1}}, 0, 1, {0, -8}, 0, 1, false},
        ReleaseCase{
            "OntoItsOwnZoneWithAFreeFirstSlot", {{0, 1}, {1, 0}}, 0, 1, PairZoneAt(0), 0, 0, false},
        ReleaseCase{
            "OntoItsOwnFullZone", {{1, 2}, {0, 0}, {2, 1}}, 0, 0, PairZoneAt(0), 0, 0, false},
        ReleaseCase{"TwoKindsInAZonePlayNothing",
                    {{1, 2}, {2, 0}, {1, 0}},
                    2,
                    0,
                    PairZoneAt(1),
                    1,
                    1,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortPairsTest, ALoneItemLeftBehindAPairFliesBackToItsOwnSlotWithoutASound) {
  Load({{{0, 0}, {1, 1}, {2, 2}}});
  MG09_DragableItem& first = *InSlot(1, 0);
  MG09_DragableItem& second = *InSlot(1, 1);
  // Moving the first item out leaves its zone as {0, 1}, with the lower slot free and the item
  // under test in the upper one. That tells a return to the item's own slot apart from a search
  // for the first free slot.
  Drag(At(first), PairZoneAt(0));
  Wait(kFlight + 0.1f);
  EXPECT_EQ(InSlot(0, 0), &first);
  EXPECT_EQ(InSlot(1, 0), nullptr);
  TakeSounds();
  Drag(At(second), {0, -8});
  EXPECT_EQ(Count(TakeSounds(), "correct"), 0);
  Wait(kFlight + 0.1f);
  EXPECT_EQ(InSlot(1, 1), &second) << "back to its own slot, not the free first one";
  ExpectSoundArrangement();
}

// A move first stops the item's running flight: caught on its way home and let go over
// another zone, it stays there and is not carried on to where it was going.
TEST_F(SortPairsTest, CatchingAnItemInFlightStopsThatFlight) {
  Load({{{1, 2}, {0, 0}, {2, 1}}});
  MG09_DragableItem& item = *InSlot(0, 1);
  Drag(At(item), {0, -8});  // back home it flies
  // After 0.2 s of the 0.5 s flight the item is still well short of its slot, which the assertion
  // below confirms before the catch is tried.
  Wait(kFlight * 0.4f);
  const Vec2 caught = At(item);
  ASSERT_GT(Vec2::Distance(caught, item.rightPos), 0.3f) << "still in flight";
  Press(caught);
  Frame(PairZoneAt(1), true);
  Frame(PairZoneAt(1), true);
  Release(PairZoneAt(1));
  // Waits longer than a whole flight, so the old flight, had it gone on, would have had time to
  // pull the item off its new slot.
  Wait(kFlight + 0.2f);
  EXPECT_EQ(item.dropzoneParent.get(), &Zone(1));
  ExpectSoundArrangement();
}

// ---- The win ----------------------------------------------------------------------------

TEST_F(SortPairsTest, TheWinComesAtTheEndOfTheLastFlightAndOnlyOnce) {
  // Moving the 1 from the third zone to the first gives {1, 1}, {2, 2}, {0, 0}. An empty zone does
  // not stand in the way of the win.
  Load({{{1, 0}, {2, 2}, {1, 0}}});
  ASSERT_FALSE(Game().IsWin());
  Drag(At(*InSlot(2, 0)), PairZoneAt(0));
  EXPECT_FALSE(Game().won()) << "not at the release";
  // The two waits bracket the landing: 0.25 s is still in flight, 0.6 s is past its end at 0.5 s.
  Wait(kFlight * 0.5f);
  EXPECT_FALSE(Game().won());
  Wait(kFlight * 0.5f + 0.1f);
  EXPECT_TRUE(Game().won());
  const auto sounds = TakeSounds();
  EXPECT_EQ(Count(sounds, "gamewin"), 1);
  // Asks for the win again both directly and through a hint; neither may report it a second time.
  Game().CheckWin();
  Hint();
  Wait(0.5f);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(SortPairsTest, AfterTheWinItemsTakeNoPresses) {
  Load({{{1, 0}, {2, 2}, {1, 0}}});
  Drag(At(*InSlot(2, 0)), PairZoneAt(0));
  Wait(kFlight + 0.1f);
  ASSERT_TRUE(Game().won());
  MG09_DragableItem& item = *InSlot(1, 0);
  const Vec2 rest = At(item);
  Drag(rest, {0, -8});
  // Compared straight after the drag, with no wait: a flight home would bring the item back and
  // hide that it had been picked up.
  EXPECT_NEAR(Vec2::Distance(At(item), rest), 0, 1e-4);
}

// ---- Hints ------------------------------------------------------------------------------

TEST_F(SortPairsTest, AHintOnAFullMixedZoneSendsItsSecondItemAwayThenFetchesThePartner) {
  // The hint sends the 2 from the first zone to join the other 2, and when that flight ends it
  // brings the 1 from the third zone into the freed slot. The board ends as {1, 1}, {2, 2}, {0,
  // 0}, so one hint wins after two flights.
  Load({{{1, 2}, {2, 0}, {1, 0}}});
  MG09_DragableItem& a = *InSlot(0, 0);
  MG09_DragableItem& x = *InSlot(0, 1);
  MG09_DragableItem& partner = *InSlot(2, 0);
  Hint();
  // The slots change as soon as the hint is given, before any time passes; only the item's
  // position lags behind.
  EXPECT_EQ(x.dropzoneParent.get(), &Zone(1));
  EXPECT_EQ(InSlot(0, 1), nullptr);
  // Stops just after the first flight, when the second has begun but cannot have ended. The
  // partner already owns its slot here, yet the win has to wait for its landing.
  Wait(kFlight + 0.05f);
  EXPECT_FALSE(Game().won()) << "no win check after the first flight";
  EXPECT_EQ(InSlot(0, 1), &partner) << "the partner of the first item takes the freed slot";
  EXPECT_EQ(InSlot(0, 0), &a);
  Wait(kFlight + 0.05f);
  EXPECT_TRUE(Game().won());
  // Covers both flights, since the sounds were last emptied when the level loaded.
  EXPECT_EQ(Count(TakeSounds(), "correct"), 0) << "a hint announces no pair";
  EXPECT_EQ(Wins(), 1);
  ExpectSoundArrangement();
}

struct HintCase {
  const char* name;
  std::vector<std::vector<int>> zones;
  std::vector<std::vector<int>> after;  // once the hint's flights have ended
};

class SortPairsHint : public SortPairsTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(SortPairsHint, OneHintRepairsTheFirstZoneThatCallsForIt) {
  Load({GetParam().zones});
  const int before = Game().hintCount();
  Hint();
  // Long enough for two flights one after the other, as a mixed zone needs; a half-filled zone
  // needs one.
  Wait(2 * kFlight + 0.2f);
  // The counter goes up even when the hint finds nothing to move, as in the last three cases.
  EXPECT_EQ(Game().hintCount(), before + 1);
  EXPECT_EQ(Board(), GetParam().after);
  ExpectSoundArrangement();
}

// Zones are looked at in order, and pairs and empty zones are passed over. A mixed zone sends its
// second item to a zone with room and then fetches a partner for its first: {1, 2}, {0, 0}, {2, 1}
// becomes {1, 1}, {2, 0}, {2, 0}. A half-filled zone only fetches. The partner is the first match
// in item order, so {1, 0}, {1, 1}, {1, 0} takes from the finished pair rather than from the lone
// 1. Without a partner or a zone with room, the board stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortPairsHint,
    ::testing::Values(
        HintCase{"FullMixedZone", {{1, 2}, {0, 0}, {2, 1}}, {{1, 1}, {2, 0}, {2, 0}}},
        HintCase{
            "HalfFilledZone", {{0, 0}, {2, 0}, {1, 2}, {1, 0}}, {{0, 0}, {2, 2}, {1, 0}, {1, 0}}},
        HintCase{"HalfFilledZoneBreaksAPairElsewhere",
                 {{1, 0}, {1, 1}, {1, 0}},
                 {{1, 1}, {0, 1}, {1, 0}}},
        HintCase{
            "PairsAreSkipped", {{1, 1}, {0, 0}, {2, 3}, {3, 2}}, {{1, 1}, {3, 0}, {2, 2}, {3, 0}}},
        HintCase{"NoPartnerMovesNothing", {{1, 0}, {2, 2}}, {{1, 0}, {2, 2}}},
        HintCase{"NoZoneWithRoomMovesNothing", {{1, 2}, {2, 1}}, {{1, 2}, {2, 1}}},
        HintCase{"SolvedBoardMovesNothing", {{1, 1}, {0, 0}, {2, 2}}, {{1, 1}, {0, 0}, {2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortPairsTest, HintsAloneWinAndTheWinComesOnce) {
  // Only the first zone has room at the start, so the first hint sends the 2 there and fetches the
  // 1 from the third zone. The limit of six ends the loop if hints stop making progress.
  Load({{{0, 0}, {1, 2}, {3, 1}, {2, 4}, {4, 3}}});
  for (int k = 0; k < 6 && !Game().won(); ++k) {
    Hint();
    Wait(2 * kFlight + 0.2f);
  }
  EXPECT_TRUE(Game().won());
  EXPECT_LE(Game().hintCount(), 0) << "the counter is reported and cleared at the win";
  EXPECT_EQ(Wins(), 1);
  ExpectSoundArrangement();
}

TEST_F(SortPairsTest, AnItemAHintIsFlyingTakesNoInput) {
  Load({{{1, 2}, {0, 0}, {2, 1}}});
  MG09_DragableItem& x = *InSlot(0, 1);
  Hint();
  Wait(kFlight * 0.3f);
  const Vec2 midFlight = At(x);
  Press(midFlight);
  Frame({0, -8}, true);
  // A held item sits with its centre on the finger, so a distance over 1 shows it was not picked
  // up.
  EXPECT_GT(Vec2::Distance(At(x), {0, -8}), 1.0f) << "the finger does not take it";
  Release({0, -8});
  Wait(2 * kFlight + 0.2f);
  EXPECT_EQ(x.dropzoneParent.get(), &Zone(1));
  ExpectSoundArrangement();
}

// The player moves the zone's first item away while its second is in the hint's flight:
// when the flight ends there is no first item to fetch a partner for, and nothing moves.
TEST_F(SortPairsTest, TheHintsSecondStepLooksAgainWhenThePlayerTookTheFirstItem) {
  // The hint sends the 2 to the second zone while the player takes the 1 to the third, which
  // already holds a 1. The first zone ends empty and the other two are pairs, so the board is
  // solved although the second step had nothing to fetch.
  Load({{{1, 2}, {2, 0}, {1, 0}}});
  MG09_DragableItem& a = *InSlot(0, 0);
  Hint();
  Drag(At(a), PairZoneAt(2));
  Wait(2 * kFlight + 0.2f);
  EXPECT_EQ(a.dropzoneParent.get(), &Zone(2));
  EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{0, 0}, {2, 2}, {1, 1}}));
  EXPECT_TRUE(Game().won()) << "the flight that ended still runs the win check";
  EXPECT_EQ(Wins(), 1);
  ExpectSoundArrangement();
}

// The player fills the slot the hint freed while the hint's first flight is under way: the
// second step finds the zone full and leaves every item in a slot of the zone it names.
TEST_F(SortPairsTest, TheHintsSecondStepLooksAgainWhenThePlayerFilledTheFreedSlot) {
  Load({{{1, 2}, {0, 0}, {3, 1}, {2, 3}}});
  // Of kind 3, so it fills the freed slot without making a pair: the first zone becomes {1, 3},
  // and the 1 in the third zone must stay where it is.
  MG09_DragableItem& filler = *InSlot(3, 1);
  Hint();
  Drag(At(filler), PairZoneAt(0));
  Wait(2 * kFlight + 0.2f);
  EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{1, 3}, {2, 0}, {3, 1}, {2, 0}}));
  ExpectSoundArrangement();
}

TEST_F(SortPairsTest, AHintWhileAHintRunsKeepsTheBoardSound) {
  Load({{{1, 2}, {0, 0}, {2, 1}}});
  Hint();
  // The 2 is still on its way, but its slot already counts as free, so the second hint sees the
  // first zone as {1, 0}. When the first hint's flight ends, its own second step finds the zone
  // full and has to leave it alone.
  Wait(kFlight * 0.3f);
  Hint();  // the first zone now has room: its first item's partner is fetched at once
  Wait(2 * kFlight + 0.2f);
  EXPECT_EQ(Board(), (std::vector<std::vector<int>>{{1, 1}, {2, 0}, {2, 0}}));
  ExpectSoundArrangement();
  Hint();
  Wait(2 * kFlight + 0.2f);
  EXPECT_TRUE(Game().won());
  EXPECT_EQ(Wins(), 1);
}

// ---- The deal ---------------------------------------------------------------------------

TEST_F(SortPairsTest, TheDealLeavesTheFirstZoneEmptyAndEveryItemInOneSlot) {
  Load({{{0, 0}, {1, 1}, {2, 2}, {3, 3}}});
  bool lastDrawnFirst = false;
  // Fixed seeds make each run deal the same boards. Each round deals again from the board the
  // previous one left, so the deal also has to clear the slots it finds filled.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    const std::vector<MG09_DragableItem*> order = Game().SceneItems();
    ASSERT_TRUE(Game().ConfuseLevel());
    EXPECT_EQ(Board().front(), (std::vector<int>{0, 0}));
    for (const auto& zone : Game().dropzones) {
      if (zone.get() == &Zone(0)) continue;
      EXPECT_TRUE(zone->IsFullSlot());
    }
    // No wait comes before this, so the deal has to put the items on their slots at once and not
    // fly them there.
    ExpectSoundArrangement();
    // Looks for one seed that puts the last item of the scene order into the first slot dealt. A
    // draw that left out the end of its range would never do so, while an even draw among six
    // items would miss it in all 40 rounds with a chance of (5/6)^40, below 0.1%.
    lastDrawnFirst = lastDrawnFirst || InSlot(1, 0) == order.back();
  }
  EXPECT_TRUE(lastDrawnFirst) << "the last item may be drawn while others remain";
}

TEST_F(SortPairsTest, ADealWithTooFewItemsRefusesAndChangesNothing) {
  // A deal fills every zone but the first, which here means six slots for two items. The refusal
  // has to come before anything is moved, or the board would no longer match the copy taken above.
  Load({{{1, 0}, {0, 0}, {0, 0}, {1, 0}}});
  const auto before = Board();
  EXPECT_FALSE(Game().ConfuseLevel());
  EXPECT_EQ(Board(), before);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "Minigame09 on"));
  ExpectSoundArrangement();
}

// ---- Bad scene values --------------------------------------------------------------------

struct BadScene {
  const char* name;
  // A plain function pointer, so the cases can use lambdas only as long as they capture nothing.
  void (*spoil)(Json& objects);
  const char* message;  // a fragment of the warning, naming the object
};

Json& ObjectNamed(Json& objects, const std::string& name) {
  for (auto& o : objects)
    if (o["name"] == name) return o;
  // ADD_FAILURE marks the test as failed but does not stop it, and a reference has to be returned,
  // so the first object stands in. Only top-level objects are searched, not children such as the
  // slot points.
  ADD_FAILURE() << "no object " << name;
  return objects[0];
}

Json& Fields(Json& object, const std::string& type) {
  for (auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  // Falls back to the whole first component in the same way, after the failure is recorded.
  ADD_FAILURE() << "no component " << type;
  return object["components"][0];
}

class SortPairsBadScene : public SortPairsTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SortPairsBadScene, IsReportedByNameAndTheLevelStillPlays) {
  // Item_1 lies in Zone_1 and Item_2 in Zone_2, Zone_3 is empty, and the hand leads from Item_2 to
  // Zone_3. Load is not used because the scene has to be spoilt between building and writing it.
  Json scene = PairLevelScene({{{1, 0}, {1, 0}, {0, 0}}, kFlight, 1, 2});
  GetParam().spoil(scene["objects"]);
  WriteScene("Pair_Test", scene);
  LoadLevel("Pair_Test");
  Frame({0, -9}, false);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, GetParam().message)) << GetParam().message;
  // The first zone's item still goes where it is carried.
  MG09_DragableItem& item = Item(1);
  // No case touches Item_1 or the first slot of Zone_3, where it lands, so this move has to work
  // whichever value was spoilt.
  Drag(At(item), PairZoneAt(2));
  Wait(kFlight + 0.2f);
  EXPECT_EQ(item.dropzoneParent.get(), &Zone(2));
  // Nothing is compared after this hint; the point is that it runs to its end on a board with a
  // bad value in it.
  Hint();
  Wait(2 * kFlight + 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortPairsBadScene,
    ::testing::Values(BadScene{"AnItemInNoSlot",
                               [](Json& objects) {
                                 // Breaks the link from one side only: Item_2 still names Zone_2
                                 // as its zone.
                                 Fields(ObjectNamed(objects, "Zone_2"),
                                        "MG09_Dropzone")["listSlots"][0]["child"] = nullptr;
                               },
                               "Item_2 lies in no slot"},
                      BadScene{"AnItemWithoutAZone",
                               [](Json& objects) {
                                 // The opposite break: the slot in Zone_2 still holds Item_2.
                                 Fields(ObjectNamed(objects, "Item_2"),
                                        "MG09_DragableItem")["dropzoneParent"] = nullptr;
                               },
                               "Item_2 names no zone"},
                      BadScene{"ASlotWithoutAPoint",
                               [](Json& objects) {
                                 // Index 1 is the second slot, which is free in this scene.
                                 Fields(ObjectNamed(objects, "Zone_3"),
                                        "MG09_Dropzone")["listSlots"][1]["point"] = nullptr;
                               },
                               "Zone_3 has a slot without a point"},
                      BadScene{"AHandWithoutItsStartItem",
                               [](Json& objects) {
                                 Fields(ObjectNamed(objects, "Tutorial"),
                                        "Minigame09Tutorial")["startItem"] = nullptr;
                               },
                               "Minigame09Tutorial on Pair_Test/Tutorial: needs its start item"}),
    [](const auto& info) { return std::string(info.param.name); });

// The player leaves for the home screen while the last flight is under way: the level is not
// won behind the home screen.
TEST_F(SortPairsTest, LeavingTheLevelMidFlightWinsNothing) {
  Load({{{1, 0}, {2, 2}, {1, 0}}});
  // The same board and drag win the level when the player stays, so it is leaving that stops the
  // win here.
  Drag(At(*InSlot(2, 0)), PairZoneAt(0));
  Game().LeaveLevel();
  Wait(kFlight + 0.2f);
  EXPECT_FALSE(Game().won());
  EXPECT_EQ(Wins(), 0);
}

// ---- The tutorial hand ------------------------------------------------------------------

TEST_F(SortPairsTest, TheHandPointsFromTheStartItemThenFromItsPartnerAndGoesAtThePair) {
  Load({{{0, 0}, {1, 2}, {2, 1}}, kFlight, 1, 0});
  // Held weakly: the hand is destroyed once the pair is made.
  engine::Ref<engine::GameObject> hand = Object("Tutorial").ref();
  MG09_DragableItem& start = *InSlot(1, 0);
  MG09_DragableItem& partner = *InSlot(2, 1);
  EXPECT_NEAR(Vec2::Distance(hand->position().xy(), At(start)), 0, 1e-3);
  Wait(0.9f);
  EXPECT_NEAR(Vec2::Distance(hand->position().xy(), At(start)), 0, 1e-3)
      << "it waits a second first";
  // Two seconds have now passed in all. The start item at (1.7, 6) is 4.3 from the zone's centre
  // at (-2.6, 6), so the hand must have come within 3.3 of it.
  Wait(1.1f);
  EXPECT_LT(Vec2::Distance(hand->position().xy(), PairZoneAt(0)),
            Vec2::Distance(At(start), PairZoneAt(0)) - 1.0f)
      << "then glides to the empty zone";
  Drag(At(start), PairZoneAt(0));
  Wait(kFlight + 0.1f);
  Frame({0, -9}, true);
  Release({0, -9});
  EXPECT_LT(Vec2::Distance(hand->position().xy(), At(partner)), 0.2f)
      << "the hand moved to the partner";
  Drag(At(partner), PairZoneAt(0));
  // Much shorter than the flight, so the hand has to go when the partner is released and not when
  // it lands. It counts as gone whether it is destroyed or only inactive.
  Wait(0.1f);
  EXPECT_TRUE(!hand || !hand->activeInHierarchy());
}

TEST_F(SortPairsTest, TheHandKeepsPointingWhenTheItemInTheZoneHasNoPartner) {
  Load({{{0, 0}, {3, 2}, {2, 1}}, kFlight, 1, 0});
  engine::GameObject& hand = Object("Tutorial");
  Drag(At(*InSlot(1, 0)), PairZoneAt(0));  // kind 3 has no partner
  Wait(kFlight + 0.1f);
  Frame({0, -9}, true);
  Release({0, -9});
  EXPECT_FALSE(hand.IsDestroyed());
  // KillAll stops the tweens it counts, so this check has to come last; a count above zero means
  // the hand was still being moved.
  EXPECT_TRUE(engine::Tween::KillAll(hand) > 0) << "still gliding";
}

}  // namespace
}  // namespace minigametest
