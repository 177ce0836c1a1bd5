// The column-matching puzzle played through the pointer: where a released item goes (a free
// zone, its own, a full one, open space), the win at the end of the last flight and fired
// once with its finishing touches once, the two rules judged from the first column, lists
// that do not pair up, strings drawn whatever their emission, the deal at start, and the
// hint with its lock and its re-arming.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/event_handler.h"
#include "game/core/event_id.h"
#include "game/minigames/match_columns/minigame10.h"
#include "tests/minigames/level_fixture.h"

namespace minigametest {
namespace {

using piecewise::EventCallback;
using piecewise::EventHandler;
using piecewise::EventID;
using piecewise::JudgeColumns;
using piecewise::MG10_CurveLine;
using piecewise::MG10CheckWinType;
using piecewise::MG10ColumnKinds;
using piecewise::MG10Dragable;
using piecewise::MG10Dropzone;
using piecewise::Minigame10;

// Slots are wider than items, and columns stand 2 units apart, so neighbouring slots leave a gap
// of 0.6.
constexpr float kItem = 1.2f, kSlot = 1.4f;
constexpr float kTopY = 3, kBottomY = -3, kSpareY = -6.5f;

// Kinds by zone (0: free). Zone types default to the column number (from 1), spares to 0.
struct MatchPlan {
  // The length of `top` sets the number of columns and of strings; `bottom` may differ from it.
  std::vector<int> top, bottom, spare;
  std::vector<int> topTypes, bottomTypes, spareTypes;  // empty: the defaults
  bool colourOrder = false;
  bool autoConfuse = false;
  bool shuffleZones = false;
  float emission = 16;
  // Zones past this count are still built in the scene; they are only left out of bottomDropZones.
  int listedBottoms = -1;  // below 0: every bottom zone is listed
};

MatchPlan Plan(std::vector<int> top, std::vector<int> bottom, std::vector<int> spare) {
  MatchPlan p;
  p.top = std::move(top);
  p.bottom = std::move(bottom);
  p.spare = std::move(spare);
  return p;
}

float ColumnX(std::size_t i, std::size_t n) {
  // Centres the row on x = 0 with a spacing of 2: two columns stand at -1 and 1, three at -2, 0
  // and 2, and a single one at 0.
  return 2.0f * (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2);
}

Json Ref(const std::string& name) {
  return {{"ref", "Minigame10/" + name}};
}

// Builds the level from the plan in one pass over the zones. Each filled zone also creates its
// item, with links in both directions, and the items are collected apart so that they follow all
// the zones among the children. The strings come last, one for each top zone.
Json MatchScene(const MatchPlan& p) {
  Json children = Json::array(), tops = Json::array(), bottoms = Json::array(),
       curves = Json::array();
  Json items = Json::array();
  int itemCount = 0;
  // The zone refers to its item before the item exists, so it uses itemCount + 1; the increment
  // further down then gives the item that same number. Numbers follow the order of creation over
  // filled zones only: in Crossed() the item of Zone_B1 is Item_3.
  auto zone = [&](const std::string& name, Vec2 at, int type, int kind) {
    Json z = {
        {"name", name},
        {"position", {at.x, at.y, 0}},
        {"components",
         {{{"type", "SpriteRenderer"}, {"fields", {{"size", {kSlot, kSlot}}, {"sortingOrder", 1}}}},
          {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {kSlot, kSlot}}}}},
          {{"type", "MG10Dropzone"},
           {"fields",
            {{"type", type},
             {"childrent",
              kind ? Ref("Item_" + std::to_string(itemCount + 1)) : Json(nullptr)}}}}}}};
    children.push_back(z);
    // Kind 0 means a free zone: its childrent is null and no item number is used up.
    if (!kind) return;
    const std::string item = "Item_" + std::to_string(++itemCount);
    items.push_back(
        {{"name", item},
         {"position", {at.x, at.y, 0}},
         {"components",
          {{{"type", "SpriteRenderer"},
            {"fields", {{"size", {kItem, kItem}}, {"sortingOrder", 3}}}},
           {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {kItem, kItem}}}}},
           {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
           {{"type", "MG10Dragable"}, {"fields", {{"type", kind}, {"parent", Ref(name)}}}}}}});
  };
  const std::size_t n = p.top.size();
  auto typeOf = [](const std::vector<int>& types, std::size_t i, int fallback) {
    // A type list may be shorter than its row; the zones beyond its end take the default.
    return i < types.size() ? types[i] : fallback;
  };
  for (std::size_t i = 0; i < n; ++i) {
    zone("Zone_T" + std::to_string(i + 1), {ColumnX(i, n), kTopY},
         typeOf(p.topTypes, i, static_cast<int>(i) + 1), p.top[i]);
    tops.push_back(Ref("Zone_T" + std::to_string(i + 1)));
  }
  for (std::size_t i = 0; i < p.bottom.size(); ++i) {
    zone("Zone_B" + std::to_string(i + 1), {ColumnX(i, p.bottom.size()), kBottomY},
         typeOf(p.bottomTypes, i, static_cast<int>(i) + 1), p.bottom[i]);
    if (p.listedBottoms < 0 || static_cast<int>(i) < p.listedBottoms)
      bottoms.push_back(Ref("Zone_B" + std::to_string(i + 1)));
  }
  // Spares go into neither column list, so they belong to no column, and their default type 0
  // matches no item kind used here.
  for (std::size_t i = 0; i < p.spare.size(); ++i)
    zone("Spare_" + std::to_string(i + 1), {ColumnX(i, p.spare.size()), kSpareY},
         typeOf(p.spareTypes, i, 0), p.spare[i]);
  for (Json& item : items) children.push_back(item);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string name = "String_" + std::to_string(i + 1);
    // The middle point starts 1 unit to the side of its column, not under the middle of the ends.
    // A test that finds it centred later therefore knows that the game moved it there.
    children.push_back({{"name", name},
                        {"components",
                         {{{"type", "LineRenderer"}},
                          {{"type", "MG10_CurveLine"},
                           {"fields",
                            {{"point1", Ref(name + "/A")},
                             {"point2", Ref(name + "/B")},
                             {"point3", Ref(name + "/C")},
                             {"emission", p.emission}}}}}},
                        {"children",
                         {{{"name", "A"}, {"position", {ColumnX(i, n), kTopY, 0}}},
                          {{"name", "B"}, {"position", {ColumnX(i, n) + 1, 0, 0}}},
                          {{"name", "C"}, {"position", {ColumnX(i, n), kBottomY, 0}}}}}});
    curves.push_back(Ref(name));
  }
  // The controller comes first in the file, so it wakes before the strings.
  return {{"objects",
           {{{"name", "Minigame10"},
             {"components",
              {{{"type", "Minigame10"},
                {"fields",
                 {{"topDropZones", tops},
                  {"bottomDropZones", bottoms},
                  {"curveLines", curves},
                  {"winCheckOrderColor", p.colourOrder},
                  {"autoConfuse", p.autoConfuse},
                  {"autoConfuseDropzones", p.shuffleZones}}}}}},
             {"children", children}}}}};
}

class MatchColumnsTest : public LevelFixture {
 protected:
  MatchColumnsTest() {
    // The callback captures this fixture, so it has to be removed before the fixture is gone. The
    // lambda given to UnregisterEvent is a different one; the owner and the number 1 are what the
    // two calls share, and they must stay the same in both.
    EventHandler::RegisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [this] { ++wins; }));
  }
  ~MatchColumnsTest() override {
    EventHandler::UnregisterEvent(EventID::m_win_game, EventCallback<>(this, 1, [] {}));
  }
  void Play(const MatchPlan& plan) {
    WriteScene("Match", MatchScene(plan));
    LoadLevel("Match");
    // Drops the sounds made while loading, so that a test counts only those its own moves cause.
    TakeSounds();
  }
  Minigame10& Game() { return Get<Minigame10>("Minigame10"); }
  MG10Dropzone& Zone(const std::string& name) { return Get<MG10Dropzone>(name); }
  MG10Dragable* In(const std::string& zone) { return Zone(zone).childrent.get(); }
  Vec2 At(const std::string& name) { return Object(name).position().xy(); }
  // Every item named by exactly the zone that holds it.
  void ExpectLinksAgree() {
    for (const auto& z : Game().zones()) {
      if (MG10Dragable* item = z->childrent.get()) {
        EXPECT_EQ(item->parent.get(), z.get()) << item->gameObject().name();
      }
    }
    // The first loop sees only items that some zone names. Counting the holders of each item also
    // finds one that was lost, with no zone holding it.
    for (const auto& i : Game().items()) {
      int holders = 0;
      for (const auto& z : Game().zones()) holders += z->childrent.get() == i.get();
      EXPECT_EQ(holders, 1) << i->gameObject().name() << " is held by " << holders << " zones";
    }
  }
  static int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  int wins = 0;
};

// Two columns: kinds 1 | 2 on top, 2 | 1 below, one spare zone free.
MatchPlan Crossed() {
  // Both columns are wrong, 1 over 2 and 2 over 1, and the single free spare is the only zone that
  // can take an item.
  return Plan({1, 2}, {2, 1}, {0});
}

struct ReleaseCase {
  const char* name;
  const char* item_zone;  // the zone of the item picked up
  Vec2 releaseAt;
  const char* lands;  // the zone it belongs to afterwards
};

class MatchReleaseTest : public MatchColumnsTest,
                         public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(MatchReleaseTest, TheItemFliesToWhereItBelongsAndTheCheckRunsOnArrival) {
  const ReleaseCase& c = GetParam();
  Play(Crossed());
  MG10Dragable* item = In(c.item_zone);
  ASSERT_NE(item, nullptr);
  const Vec2 from = item->gameObject().position().xy();
  Drag(from, c.releaseAt);
  // The links already name the new zone right after the release, before the flight has ended; only
  // the position is checked after the wait.
  EXPECT_EQ(item->parent.get(), &Zone(c.lands));
  EXPECT_EQ(In(c.lands), item);
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  EXPECT_LT(engine::Vec2::Distance(item->gameObject().position().xy(), At(c.lands)), 1e-3f);
  EXPECT_FLOAT_EQ(item->gameObject().localScale().x, 1.0f) << "put down, it settles to its size";
  EXPECT_EQ(item->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder, 3)
      << "and rests among the others";
  ExpectLinksAgree();
  EXPECT_EQ(wins, 0);
  const auto sounds = TakeSounds();
  EXPECT_EQ(Count(sounds, "papertouch"), 1);
  EXPECT_EQ(Count(sounds, "paperdown"), 1);
}

// Zone_T1 stands at (-1, 3) and Zone_T2 at (1, 3). The own-zone case lets go at (-0.7, 2.8), still
// inside the slot, whose half width is 0.7. The full-zone case lets go on Zone_T2, which holds a
// 2. At (4, 0) an item reaches left to x = 3.4, while the nearest slot ends at 1.7.
INSTANTIATE_TEST_SUITE_P(
    Drops, MatchReleaseTest,
    ::testing::Values(ReleaseCase{"OntoAFreeZone", "Zone_T1", {0, kSpareY}, "Spare_1"},
                      ReleaseCase{
                          "OntoItsOwnZone", "Zone_T1", {-1 + 0.3f, kTopY - 0.2f}, "Zone_T1"},
                      ReleaseCase{"OntoAFullZone", "Zone_T1", {1, kTopY}, "Zone_T1"},
                      ReleaseCase{"OutsideEveryZone", "Zone_T1", {4, 0}, "Zone_T1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchColumnsTest, TheWinComesAtTheEndOfTheLastFlightOnceWithItsTouchesOnce) {
  // The first column already matches with 1 over 1, so bringing the spare 2 under the 2 of the
  // second column is the winning move.
  Play(Plan({1, 2}, {1, 0}, {2}));
  Drag(At("Spare_1"), At("Zone_B2"));
  EXPECT_EQ(wins, 0) << "the item is still flying";
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(Game().won());
  // Both entry points are called again by hand, because a won level must ignore a repeated check
  // as well as a repeated win.
  Game().CheckWin();
  Game().OnWin();
  EXPECT_EQ(wins, 1);
  const auto sounds = TakeSounds();
  EXPECT_EQ(Count(sounds, "correct"), 1) << "the chime of the win, once";
  EXPECT_EQ(Count(sounds, "gamewin"), 1);
  // Every string hangs evenly below the middle of its ends.
  for (const std::string name : {"String_1", "String_2"}) {
    const MG10_CurveLine& curve = Get<MG10_CurveLine>(name);
    const Vec2 a = curve.point1->position().xy(), b = curve.point2->position().xy(),
               c = curve.point3->position().xy();
    // String_1 was authored with its ends at x = -1 and its middle point at x = 0, so a middle at
    // -1 proves that the win moved it.
    EXPECT_FLOAT_EQ(b.x, (a.x + c.x) / 2) << name;
    EXPECT_FLOAT_EQ(b.y, (a.y + c.y) / 2 - MG10_CurveLine::kHangDepth) << name;
  }
  // No more touches.
  MG10Dragable* item = In("Zone_T1");
  Drag(At("Zone_T1"), {4, 0});
  EXPECT_EQ(In("Zone_T1"), item);
}

// failedColumn counts from 0 and is -1 when the columns win.
struct RuleCase {
  const char* name;
  MG10CheckWinType rule;
  std::vector<MG10ColumnKinds> columns;
  bool won;
  int failedColumn;
};

class MatchRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MatchRuleTest, JudgesEveryColumnFromTheFirst) {
  const RuleCase& c = GetParam();
  // The judgement takes plain column kinds, so these cases need neither a scene nor the fixture.
  const auto verdict = JudgeColumns(c.columns, c.rule);
  EXPECT_EQ(verdict.won, c.won);
  EXPECT_EQ(verdict.failedColumn, c.failedColumn);
}

// Under COLOR_ORDER matching columns are not enough; the kinds must also run on by one in a single
// direction. 3, 4, 5 and 5, 4, 3 both win, while 3, 5, 4 fails at column 1, where 5 does not
// follow 3. A free zone is std::nullopt and fails its column under either rule.
INSTANTIATE_TEST_SUITE_P(
    Rules, MatchRuleTest,
    ::testing::Values(
        RuleCase{"Rising345", MG10CheckWinType::COLOR_ORDER, {{3, 3}, {4, 4}, {5, 5}}, true, -1},
        RuleCase{"Jumping354", MG10CheckWinType::COLOR_ORDER, {{3, 3}, {5, 5}, {4, 4}}, false, 1},
        RuleCase{"Falling543", MG10CheckWinType::COLOR_ORDER, {{5, 5}, {4, 4}, {3, 3}}, true, -1},
        RuleCase{"ColourOrderFirstColumnUnmatched",
                 MG10CheckWinType::COLOR_ORDER,
                 {{3, 1}, {4, 4}, {5, 5}},
                 false,
                 0},
        RuleCase{"ColourOrderFirstBottomFree",
                 MG10CheckWinType::COLOR_ORDER,
                 {{3, std::nullopt}, {4, 4}},
                 false,
                 0},
        RuleCase{
            "ParallelAnyKinds", MG10CheckWinType::PARALLEL, {{2, 2}, {7, 7}, {1, 1}}, true, -1},
        RuleCase{"ParallelOneMismatch", MG10CheckWinType::PARALLEL, {{1, 1}, {2, 3}}, false, 1},
        RuleCase{"ParallelFreeTop", MG10CheckWinType::PARALLEL, {{std::nullopt, 1}}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchColumnsTest, AColourOrderThatJumpsLogsTheKindWhereItFails) {
  // The drop completes the columns as 3, 5, 4. Each one matches, so only the order can refuse the
  // win, and it does so at the second column, whose kind 5 is the number looked for in the log.
  MatchPlan p = Plan({3, 0, 4}, {3, 5, 4}, {5});
  p.colourOrder = true;
  Play(p);
  Drag(At("Spare_1"), At("Zone_T2"));
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  EXPECT_EQ(wins, 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "5"));
}

TEST_F(MatchColumnsTest, ParallelWinsWhateverTheZonesOwnKinds) {
  MatchPlan p = Plan({2, 0}, {2, 1}, {1});
  // No zone type equals the kind of an item in its column. The win can come only from comparing
  // the items, 2 over 2 and 1 over 1.
  p.topTypes = {7, 8};
  p.bottomTypes = {9, 9};
  Play(p);
  Drag(At("Spare_1"), At("Zone_T2"));
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  EXPECT_EQ(wins, 1);
}

TEST_F(MatchColumnsTest, ListsThatDoNotPairUpAreNamedAndNeverReadPast) {
  MatchPlan p = Plan({1, 2}, {1, 0}, {2});
  // Zone_B2 exists but is not listed. The first column already matches, so a check that looked
  // only at complete pairs would call this level won.
  p.listedBottoms = 1;
  Play(p);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "Minigame10 in scene Match"));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "bottomDropZones only 1"));
  Drag(At("Spare_1"), At("Zone_B2"));
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  EXPECT_EQ(wins, 0) << "the second column has no bottom zone, so it never matches";
  EXPECT_EQ(Game().Columns(), 1);
}

class MatchEmissionTest : public MatchColumnsTest, public ::testing::WithParamInterface<float> {};

TEST_P(MatchEmissionTest, AStringIsDrawnInABoundedNumberOfPointsWhateverItsEmission) {
  MatchPlan p = Crossed();
  // For NaN the scene keeps the default of 16, and the value reaches the string only through the
  // direct assignment below.
  if (!std::isnan(GetParam())) p.emission = GetParam();  // a scene file holds no NaN
  Play(p);
  MG10_CurveLine& curve = Get<MG10_CurveLine>("String_1");
  curve.emission = GetParam();  // as the scene said, even after waking
  curve.UpdateCurveLine();
  // A string has two points more than its samples, as the next test shows, so this limit leaves
  // room for kMostEmission + 1 samples. Without a limit an emission of 1e9 would ask for about a
  // thousand million points.
  const std::size_t most = static_cast<std::size_t>(MG10_CurveLine::kMostEmission) + 3;
  EXPECT_GE(curve.points().size(), 3u);
  EXPECT_LE(curve.points().size(), most);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "String_1: emission"));
  // The renderer must have received the same number of points that the curve computed.
  const auto& line = Get<engine::LineRenderer>("String_1");
  EXPECT_EQ(line.points.size(), curve.points().size());
}

std::string EmissionName(const ::testing::TestParamInfo<float>& info) {
  // Names are picked by position, so they must stay in the order of the values below, and a new
  // value needs a name here. The values cannot serve as names themselves, because a test name may
  // hold only letters, digits and underscores.
  const char* names[] = {"Zero", "Negative", "AThousandMillion", "NotANumber"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Emissions, MatchEmissionTest,
                         ::testing::Values(0.0f, -3.0f, 1e9f,
                                           std::numeric_limits<float>::quiet_NaN()),
                         EmissionName);

TEST_F(MatchColumnsTest, AStringRunsFromEndToEndThroughItsSamples) {
  Play(Crossed());
  MG10_CurveLine& curve = Get<MG10_CurveLine>("String_1");
  const auto& pts = curve.points();
  // The two points beyond the samples are the ends of the string. The last sample already lies on
  // the lower end, so the final two points share the same height.
  ASSERT_EQ(pts.size(), static_cast<std::size_t>(MG10_CurveLine::SampleCount(16)) + 2);
  EXPECT_FLOAT_EQ(pts.front().y, kTopY);
  EXPECT_FLOAT_EQ(pts.back().y, kBottomY);
  EXPECT_FLOAT_EQ(pts[pts.size() - 2].y, kBottomY) << "the last sample is the curve's end";
}

TEST_F(MatchColumnsTest, TheStartDealRunsAfterEveryStringHasWokenAndNeverDealsAWin) {
  // One column of one kind and a spare: a third of all deals would be won.
  MatchPlan p = Plan({1}, {0}, {1});
  // The deal then runs while the level loads; the first round of the loop below judges that deal,
  // and the later rounds deal again from a known seed.
  p.autoConfuse = true;
  Play(p);
  // The controller comes first in the file, yet its deal at start found every string ready.
  EXPECT_FALSE(Get<engine::LineRenderer>("String_1").points.empty());
  EXPECT_FALSE(Logged(engine::LogLevel::Warning, "LineRenderer"));
  // If one deal in three could win, 24 deals without a win would have less than one chance in ten
  // thousand, so a missing guard would almost surely show here.
  for (std::uint64_t seed = 1; seed <= 24; ++seed) {
    if (seed > 1) {
      engine::Random::Seed(seed);
      Game().ConfuseLevel();
    }
    EXPECT_FALSE(Game().Judge().won) << "seed " << seed;
    ExpectLinksAgree();
    for (const auto& i : Game().items())
      EXPECT_LT(engine::Vec2::Distance(i->gameObject().position().xy(),
                                       i->parent->gameObject().position().xy()),
                1e-4f);
  }
  EXPECT_EQ(wins, 0);
}

TEST_F(MatchColumnsTest, ShuffledZonesTakeEachOthersPlacesAndKeepTheirItemsAndColumns) {
  // Seeded before Play, because the zones are shuffled during the load.
  engine::Random::Seed(7);
  MatchPlan p = Crossed();
  p.shuffleZones = true;
  std::vector<Vec2> places;
  // The five places as authored, worked out before the level runs. Which zone ends up at which
  // place depends on the shuffle, so both lists are sorted and compared as sets of places.
  for (std::size_t i = 0; i < 2; ++i) places.push_back({ColumnX(i, 2), kTopY});
  for (std::size_t i = 0; i < 2; ++i) places.push_back({ColumnX(i, 2), kBottomY});
  places.push_back({ColumnX(0, 1), kSpareY});
  Play(p);
  std::vector<Vec2> now;
  for (const auto& z : Game().zones()) {
    now.push_back(z->gameObject().position().xy());
    if (MG10Dragable* item = z->childrent.get()) {
      EXPECT_LT(engine::Vec2::Distance(item->gameObject().position().xy(), now.back()), 1e-4f);
    }
  }
  auto less = [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::sort(now.begin(), now.end(), less);
  std::sort(places.begin(), places.end(), less);
  ASSERT_EQ(now.size(), places.size());
  for (std::size_t i = 0; i < now.size(); ++i)
    EXPECT_LT(engine::Vec2::Distance(now[i], places[i]), 1e-4f);
  // The strings still link each column's two zones, wherever they stand.
  const MG10_CurveLine& curve = Get<MG10_CurveLine>("String_1");
  // The ends are compared with where the zones stand now, not with the authored columns: a string
  // has to follow its two zones.
  EXPECT_LT(engine::Vec2::Distance(curve.point1->position().xy(), At("Zone_T1")), 1e-4f);
  EXPECT_LT(engine::Vec2::Distance(curve.point3->position().xy(), At("Zone_B1")), 1e-4f);
  ExpectLinksAgree();
}

TEST_F(MatchColumnsTest, ADealWithMoreItemsThanZonesFillsEveryZoneAndGoesOn) {
  // Four items fill four zones exactly. With both bottom zones destroyed, two zones remain for
  // four items.
  MatchPlan p = Plan({1, 2}, {2, 1}, {});
  Play(p);
  // Two more items than zones: take two zones away from the deal.
  Object("Zone_B1").SetActive(false);
  Object("Zone_B2").SetActive(false);
  engine::World::Current().Destroy(Object("Zone_B1"), true);
  engine::World::Current().Destroy(Object("Zone_B2"), true);
  Game().ConfuseLevel();
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "items are left without a zone"));
  // Each entry is tested for null before use, because two of the zones have just been destroyed.
  // Two held items mean that both remaining zones were filled.
  int held = 0;
  for (const auto& z : Game().zones())
    if (z && z->childrent) ++held;
  EXPECT_EQ(held, 2);
}

TEST_F(MatchColumnsTest, AHintParksTheWrongItemAndBringsTheRightOneTakingNoInputMeanwhile) {
  Play(Crossed());
  // Zone types: T1 = 1, T2 = 2, B1 = 1, B2 = 2; B1 holds 2, so B1 is the first wrong zone.
  MG10Dragable* parked = In("Zone_B1");
  // The parking shows in the links at once: the 2 from Zone_B1 belongs to the spare before any
  // frame has run.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  EXPECT_EQ(parked->parent.get(), &Zone("Spare_1"));
  EXPECT_TRUE(Game().hintUnderWay());
  // A press on the item the hint moves does nothing.
  Drag(parked->gameObject().position().xy(), {4, 0}, 2);
  EXPECT_EQ(parked->parent.get(), &Zone("Spare_1"));
  // A second hint meanwhile does nothing either.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // The drag above has already used four frames, so waiting the whole park time again takes the
  // hint past its first step and into bringing the right item.
  Wait(Minigame10::kHintParkSeconds);
  MG10Dragable* brought = In("Zone_B1");
  ASSERT_NE(brought, nullptr);
  // Two items are of kind 1. The one in Zone_T1 is already in place, so the one that can come
  // without spoiling a zone is in Zone_B2, which is left free for the next hint.
  EXPECT_EQ(brought->type, 1);
  ExpectLinksAgree();
  Wait(Minigame10::kHintBringSeconds + 0.1f);
  // Then B2 is wrong: one more hint wins.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // Covers both steps of the hint plus 0.2 s for the landing.
  Wait(Minigame10::kHintParkSeconds + Minigame10::kHintBringSeconds + 0.2f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1);
  // A hint on the solved board moves nothing.
  const Vec2 before = In("Zone_T1")->gameObject().position().xy();
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(1.6f);
  EXPECT_EQ(In("Zone_T1")->gameObject().position().xy().x, before.x);
  EXPECT_EQ(wins, 1);
}

TEST_F(MatchColumnsTest, AWinByTheHintsBroughtItemHangsTheStringsEvenlyOnceItLands) {
  // T1 wants a 1 and holds a 2; the spare holds the 1 that the hint brings.
  Play(Plan({2, 0}, {1, 2}, {1}));
  // Zone_T2 is the only free zone, so the 2 from Zone_T1 is parked there, over the 2 in Zone_B2.
  // Once the spare 1 is linked to Zone_T1, both columns match.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // Stops just after the second step begins, while the brought item is still in flight, to tell a
  // win on linking from a win on landing.
  Wait(Minigame10::kHintParkSeconds + 0.05f);
  EXPECT_EQ(wins, 1) << "won as soon as the right item is on its way";
  Wait(Minigame10::kHintBringSeconds + 0.1f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(Count(TakeSounds(), "correct"), 1) << "the landing checks again without a second chime";
  const MG10_CurveLine& curve = Get<MG10_CurveLine>("String_1");
  const Vec2 a = curve.point1->position().xy(), b = curve.point2->position().xy(),
             c = curve.point3->position().xy();
  EXPECT_FLOAT_EQ(a.y, kTopY) << "the end followed the item home";
  EXPECT_FLOAT_EQ(b.x, (a.x + c.x) / 2);
  EXPECT_FLOAT_EQ(b.y, (a.y + c.y) / 2 - MG10_CurveLine::kHangDepth);
}

TEST_F(MatchColumnsTest, AZoneThePlayerFillsDuringAHintIsNotOverwritten) {
  // B1 (kind 1 wanted) holds 2 and is the first wrong zone; the spare holds a 1.
  MatchPlan p = Plan({1, 2}, {2, 0}, {0, 1});
  Play(p);
  // Parking the 2 in Zone_B2 also matches the second column, 2 over 2, so only a 1 in Zone_B1 is
  // then needed to win.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  // The 2 is parked in B2, the first free zone; B1 is empty for half a second.
  MG10Dragable* mine = In("Spare_2");
  ASSERT_NE(mine, nullptr);
  // Three steps make five frames, less than a tenth of a second, so the drop falls well inside the
  // time when Zone_B1 is empty.
  Drag(At("Spare_2"), At("Zone_B1"), 3);
  EXPECT_EQ(In("Zone_B1"), mine);
  Wait(Minigame10::kHintParkSeconds + Minigame10::kHintBringSeconds + 0.2f);
  EXPECT_EQ(In("Zone_B1"), mine);
  ExpectLinksAgree();
  // The hint must release its lock even though it found its zone taken and brought nothing.
  EXPECT_FALSE(Game().hintUnderWay());
  EXPECT_EQ(wins, 1) << "the player's own move matched both columns";
}

TEST_F(MatchColumnsTest, AHintThatFindsNothingToDoLeavesTheNextHintWorking) {
  // Nothing is in a zone of another kind (the spare is authored for kind 2), yet B2 is free.
  MatchPlan p = Plan({1, 2}, {1, 0}, {2, 0});
  // With type 2 the first spare counts as the right zone for the 2 it holds, so the hint sees no
  // misplaced item although the second column is incomplete.
  p.spareTypes = {2, 0};
  Play(p);
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(1.6f);
  // A hint that stayed under way here would make every later request do nothing.
  EXPECT_FALSE(Game().hintUnderWay());
  EXPECT_EQ(wins, 0);
  // The player moves the 2 to the other spare, a zone for no kind: now a hint has work.
  Drag(At("Spare_1"), At("Spare_2"));
  Wait(MG10Dragable::kFlightSeconds + 0.1f);
  // The 2 now lies in a zone of type 0 and counts as misplaced. Zone_B2 is the first free zone, so
  // parking the 2 there completes 2 over 2 and wins without a second step.
  EventHandler::ExecuteEvent(EventID::m_on_hint);
  Wait(Minigame10::kHintParkSeconds + Minigame10::kHintBringSeconds + 0.2f);
  EXPECT_EQ(wins, 1) << "the re-armed hint parked the 2 in the free bottom zone";
}

}  // namespace
}  // namespace minigametest
