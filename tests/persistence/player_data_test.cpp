// The progress store: defaults of a fresh installation, what each property writes, the
// highest-level rule, and what survives a restart.

#include "game/persistence/player_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/version.h"
#include "tests/store/store_test_support.h"

namespace piecewise {
namespace {

// Checks PlayerData, a component that loads its fields from the runtime's key-value store when it
// is created and writes each change back through its setters. Tests compare three views of a
// value: the cached field, the getter and the stored key. The fixture covers a single run, while
// the later tests build their own runtimes on one profile folder, the second after the first is
// gone, to act out a restart. The last test also locks the save file from a second SQLite
// connection, so that the setters meet a store that refuses them.
class PlayerDataTest : public ::testing::Test {
 protected:
  // Loading happens on creation, so a test that wants stored values must put them in the store
  // before this call. The world owns the component; the reference is borrowed.
  PlayerData& Make() { return *rt.world().CreateObject("PlayerData").AddComponent<PlayerData>(); }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : store.All()) keys.push_back(e.key);
    return keys;
  }

  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::KeyValueStore& store = rt.store();
};

TEST_F(PlayerDataTest, FreshInstallationReadsTheDefaultsAndWritesOnlyTheVersion) {
  PlayerData& p = Make();
  // The getters run while this table is being filled, before the keys are listed below. That list
  // therefore also shows that reading a default does not store it.
  struct {
    const char* what;
    int value, expected;
  } cases[] = {
      {"Coin", p.Coin(), 10000},
      {"SoundState", p.SoundState(), 1},
      {"MusicState", p.MusicState(), 1},
      {"VibrateState", p.VibrateState(), 1},
      {"LosingVirginity", p.LosingVirginity(), 1},
      {"HintNum", p.HintNum(), 10},
      {"m_HintNum", p.m_HintNum, 10},
      {"SkipNum", p.SkipNum(), 5},
      {"LevelChapter01", p.LevelChapter01(), 0},
      {"LevelChapter02", p.LevelChapter02(), 0},
      {"LevelChapter03", p.LevelChapter03(), 0},
      {"HightestLevelChapter01", p.HightestLevelChapter01(), 1},
      {"HightestLevelChapter02", p.HightestLevelChapter02(), 1},
      {"HightestLevelChapter03", p.HightestLevelChapter03(), 1},
      {"perfectCount", p.perfectCount, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
  EXPECT_TRUE(p.IsFirstOpenGame());
  EXPECT_EQ(Keys(), std::vector<std::string>{"BundleVersion"});
  EXPECT_EQ(store.GetString("BundleVersion"), engine::AppVersion());
}

TEST_F(PlayerDataTest, StoredValuesAreLoadedIntoTheFieldsOnCreation) {
  store.SetInt("Coin", 7);
  store.SetInt("SoundState", 0);
  store.SetInt("MusicState", 0);
  store.SetInt("VibrateState", 0);
  store.SetInt("LosingVirginity", 0);
  store.SetInt("HintNum", 3);
  PlayerData& p = Make();
  // Each stored number differs from its default, such as 7 against 10000 for Coin, so a field that
  // skipped loading would show.
  EXPECT_EQ((std::vector<int>{p.m_coin, p.m_SoundState, p.m_MusicState, p.m_VibrateState,
                              p.m_LosingVirginity, p.m_HintNum}),
            (std::vector<int>{7, 0, 0, 0, 0, 3}));
}

TEST_F(PlayerDataTest, EveryPropertyWritesItsKeyAtOnce) {
  PlayerData& p = Make();
  struct Case {
    const char* key;
    std::function<void(int)> write;
    std::function<int()> read;
  } cases[] = {
      {"Coin", [&](int v) { p.SetCoin(v); }, [&] { return p.m_coin; }},
      {"SoundState", [&](int v) { p.SetSoundState(v); }, [&] { return p.m_SoundState; }},
      {"MusicState", [&](int v) { p.SetMusicState(v); }, [&] { return p.m_MusicState; }},
      {"VibrateState", [&](int v) { p.SetVibrateState(v); }, [&] { return p.m_VibrateState; }},
      {"LosingVirginity", [&](int v) { p.SetLosingVirginity(v); },
       [&] { return p.m_LosingVirginity; }},
      {"HintNum", [&](int v) { p.SetHintNum(v); }, [&] { return p.m_HintNum; }},
      {"SkipNum", [&](int v) { p.SetSkipNum(v); }, [&] { return p.SkipNum(); }},
      {"HightestLevelChapter1", [&](int v) { p.SetHightestLevelChapter01(v); },
       [&] { return p.HightestLevelChapter01(); }},
      {"HightestLevelChapter2", [&](int v) { p.SetHightestLevelChapter02(v); },
       [&] { return p.HightestLevelChapter02(); }},
      {"HightestLevelChapter3", [&](int v) { p.SetHightestLevelChapter03(v); },
       [&] { return p.HightestLevelChapter03(); }},
  };
  // Values are not limited to a range.
  for (int value : {-3, 555555}) {
    for (const auto& c : cases) {
      c.write(value);
      EXPECT_EQ(c.read(), value) << c.key;
      // The fallback 12345 is neither of the values written, so a key that was never stored cannot
      // pass.
      EXPECT_EQ(store.GetInt(c.key, 12345), value) << c.key;
    }
  }
}

TEST_F(PlayerDataTest, HighestLevelRisesOnlyWhenTheLevelCounterPassesIt) {
  PlayerData& p = Make();
  struct Chapter {
    std::function<void(int)> setLevel;
    std::function<int()> level, highest;
    const char* levelKey;
    const char* highestKey;
  } chapters[] = {
      {[&](int v) { p.SetLevelChapter01(v); }, [&] { return p.LevelChapter01(); },
       [&] { return p.HightestLevelChapter01(); }, "LevelChapter01", "HightestLevelChapter1"},
      {[&](int v) { p.SetLevelChapter02(v); }, [&] { return p.LevelChapter02(); },
       [&] { return p.HightestLevelChapter02(); }, "LevelChapter02", "HightestLevelChapter2"},
      {[&](int v) { p.SetLevelChapter03(v); }, [&] { return p.LevelChapter03(); },
       [&] { return p.HightestLevelChapter03(); }, "LevelChapter03", "HightestLevelChapter3"},
  };
  for (const auto& c : chapters) {
    // The highest level starts at 1. Level 1 does not pass it, so no key is written; level 2 does,
    // and 2 is stored; level 0 is stored as the level while the highest stays at 2.
    c.setLevel(1);
    EXPECT_EQ(c.highest(), 1) << c.levelKey;
    EXPECT_FALSE(store.Has(c.highestKey)) << "1 does not pass the default highest level";
    c.setLevel(2);
    EXPECT_EQ(c.highest(), 2) << c.levelKey;
    c.setLevel(0);
    EXPECT_EQ(c.level(), 0) << c.levelKey;
    EXPECT_EQ(store.GetInt(c.levelKey, -1), 0) << c.levelKey;
    EXPECT_EQ(store.GetInt(c.highestKey, -1), 2) << "never falls: " << c.highestKey;
  }
  EXPECT_EQ(p.HightestLevelChapter01(), 2) << "chapters keep their own counters";
}

TEST(PlayerDataRestartTest, FirstLaunchFlagAndProgressSurviveARestartButPerfectCountDoesNot) {
  store_test::TempDir profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  {
    // The inner scope ends this runtime before the next one opens the same folder, which is what
    // makes it a restart.
    engine::Runtime rt{options};
    PlayerData& p = *rt.world().CreateObject("PlayerData").AddComponent<PlayerData>();
    EXPECT_TRUE(p.IsFirstOpenGame());
    p.SetIsFirstOpenGame(false);
    p.SetIsFirstOpenGame(true);  // only false is ever written
    EXPECT_FALSE(p.IsFirstOpenGame());
    // The flag is stored the other way round: 1 here means the game has been opened before.
    EXPECT_EQ(rt.store().GetInt("OpenGame"), 1);
    p.SetHintNum(4);
    p.perfectCount = 7;
  }
  engine::Runtime rt{options};
  PlayerData& p = *rt.world().CreateObject("PlayerData").AddComponent<PlayerData>();
  EXPECT_FALSE(p.IsFirstOpenGame());
  EXPECT_EQ(p.m_HintNum, 4);
  EXPECT_EQ(p.perfectCount, 0);
}

// The save file held in a write transaction by another connection, until this goes: every
// write of the game's store is then refused once its wait for the lock runs out.
class WriteBlocker {
 public:
  explicit WriteBlocker(const std::filesystem::path& file) {
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, and the
    // open transaction keeps it. If opening fails, the second call is skipped and ok() reports
    // false, which the test must check before relying on the lock.
    ok_ = sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
          sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Closing the connection rolls back the open transaction and so releases the lock. It is also
  // required after a failed open.
  ~WriteBlocker() { sqlite3_close(db_); }
  bool ok() const { return ok_; }

 private:
  sqlite3* db_ = nullptr;
  bool ok_ = false;
};

TEST(PlayerDataRefusedWriteTest, ACachedValueChangesOnlyWhenTheStoreTookIt) {
  store_test::TempDir profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  // Member pointers, not lambdas bound to one object, let the same table serve the PlayerData of
  // both runtimes.
  struct Case {
    const char* key;
    void (PlayerData::*write)(int);
    int PlayerData::*field;
  } cases[] = {
      {"Coin", &PlayerData::SetCoin, &PlayerData::m_coin},
      {"SoundState", &PlayerData::SetSoundState, &PlayerData::m_SoundState},
      {"MusicState", &PlayerData::SetMusicState, &PlayerData::m_MusicState},
      {"VibrateState", &PlayerData::SetVibrateState, &PlayerData::m_VibrateState},
      {"LosingVirginity", &PlayerData::SetLosingVirginity, &PlayerData::m_LosingVirginity},
      {"HintNum", &PlayerData::SetHintNum, &PlayerData::m_HintNum},
  };
  std::vector<int> before;
  {
    engine::Runtime rt{options};
    PlayerData& p = *rt.world().CreateObject("PlayerData").AddComponent<PlayerData>();
    for (const auto& c : cases) before.push_back(p.*(c.field));
    // Must come after the component is created, since creation itself writes the version, and
    // after the starting values are noted.
    WriteBlocker blocker(profile.path() / "save.db");
    ASSERT_TRUE(blocker.ok());
    engine::Log::Clear();
    for (const auto& c : cases) {
      (p.*(c.write))(4242);
      // The loop variable is a reference into the array, so its address gives the index; a copy
      // would break this. Coin, for example, starts at 10000 and must still read 10000 after the
      // refused 4242.
      EXPECT_EQ(p.*(c.field), before[&c - cases]) << c.key << ": the field shows the stored value";
      EXPECT_TRUE(store_test::ErrorLoggedContaining(std::string("\"") + c.key + "\"", "not saved"))
          << c.key;
    }
    // 5 would pass the highest level of 1, so it stays at 1 because the level itself was not
    // stored.
    p.SetLevelChapter01(5);
    EXPECT_EQ(p.HightestLevelChapter01(), 1) << "a refused level leaves the highest level alone";
  }
  engine::Runtime rt{options};
  PlayerData& p = *rt.world().CreateObject("PlayerData").AddComponent<PlayerData>();
  // With the lock gone and the file read anew, the old values show that no refused write reached
  // the disk later.
  for (const auto& c : cases) EXPECT_EQ(p.*(c.field), before[&c - cases]) << c.key;
}

}  // namespace
}  // namespace piecewise
