/*
 * Checks the key-value store against real files in a temporary folder, and once in memory. The
 * helpers work as a chain: Set picks the setter by the kind of the value, Read asks all the
 * getters for one key, and ExpectReadsAs compares the answers with what was stored. Tests about
 * persistence close one store by ending its scope and open another on the same folder, so what
 * they then read has come from the file.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/store/store_test_support.h"

namespace engine {
namespace {

using store_test::TempDir;

// Gives each test a folder of its own. The folder belongs to the fixture, so it outlives the
// stores that a test opens in it.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  KeyValueStore Open() { return KeyValueStore(dir.path()); }
  TempDir dir;
};

// Sets the value through the setter of its kind.
void Set(KeyValueStore& store, const std::string& key, const StoreValue& value) {
  // The branch is chosen at compile time from the type held, so a number cannot slip into the
  // setter of another kind by conversion.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          EXPECT_TRUE(store.SetInt(key, v));
        } else if constexpr (std::is_same_v<T, double>) {
          EXPECT_TRUE(store.SetFloat(key, v));
        } else {
          EXPECT_TRUE(store.SetString(key, v));
        }
      },
      value);
}

// What each getter answers, with defaults no stored test value uses.
struct Readings {
  std::int64_t asInt;
  double asFloat;
  std::string asString;
};
constexpr std::int64_t kIntDefault = -424242;
constexpr double kFloatDefault = -0.125;
const std::string kStringDefault = "<default>";

Readings Read(const KeyValueStore& store, const std::string& key) {
  return {store.GetInt(key, kIntDefault), store.GetFloat(key, kFloatDefault),
          store.GetString(key, kStringDefault)};
}

// The readings a key holding `value` must give: its own kind reads back bit for bit, every
// other kind gives the default.
void ExpectReadsAs(const KeyValueStore& store, const std::string& key, const StoreValue& value) {
  const Readings got = Read(store, key);
  EXPECT_TRUE(store.Has(key)) << key;
  // All three getters are checked whatever the kind, so a store that converts between kinds fails:
  // the string "12" must give the default for an integer, not 12.
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    EXPECT_EQ(got.asInt, *i) << key;
  } else {
    EXPECT_EQ(got.asInt, kIntDefault) << key;
  }
  if (const auto* d = std::get_if<double>(&value)) {
    // NaN is unequal even to itself, so it needs a test of its own.
    if (std::isnan(*d)) {
      EXPECT_TRUE(std::isnan(got.asFloat)) << key;
    } else {
      EXPECT_EQ(got.asFloat, *d) << key;
      // -0.0 and 0.0 compare equal; only the sign bit shows that the sign was kept.
      EXPECT_EQ(std::signbit(got.asFloat), std::signbit(*d)) << key;
    }
  } else {
    EXPECT_EQ(got.asFloat, kFloatDefault) << key;
  }
  if (const auto* s = std::get_if<std::string>(&value)) {
    EXPECT_EQ(got.asString, *s) << key;
  } else {
    EXPECT_EQ(got.asString, kStringDefault) << key;
  }
}

struct ValueCase {
  std::string key;
  StoreValue value;
};

// Values at the edges of each kind, and keys that are awkward to store. Text with a zero byte is
// built with an explicit length, 3 or 15, because it would otherwise end at that byte. The keys
// must all differ, as a later test compares the number of entries with the size of this list.
const std::vector<ValueCase>& ValueCases() {
  static const std::vector<ValueCase> cases = {
      {"int zero", std::int64_t{0}},
      {"int negative", std::int64_t{-1}},
      {"int min", std::numeric_limits<std::int64_t>::min()},
      {"int max", std::numeric_limits<std::int64_t>::max()},
      {"float fraction", 0.1},
      {"float whole", 3.0},
      {"float negative zero", -0.0},
      {"float huge", 1.7976931348623157e308},
      {"float tiny", std::numeric_limits<double>::denorm_min()},
      {"float infinity", std::numeric_limits<double>::infinity()},
      {"float minus infinity", -std::numeric_limits<double>::infinity()},
      {"float nan", std::numeric_limits<double>::quiet_NaN()},
      {"string empty", std::string()},
      {"string digits", std::string("12")},
      {"string unicode", std::string("h\xC3\xA9llo \xE2\x9C\x93")},
      {"string zero byte", std::string("a\0b", 3)},
      {"string long", std::string(200000, 'x')},
      {std::string("key with \0 zero", 15), std::string("v")},
      {"", std::string("empty key")},
  };
  return cases;
}

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
  KeyValueStore store = Open();
  EXPECT_TRUE(store.OpenProblem().empty()) << store.OpenProblem();
  EXPECT_FALSE(store.InMemory());
  EXPECT_FALSE(store.Has("missing"));
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetFloat("missing", 2.5), 2.5);
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
  // Without a default from the caller, the getters fall back to zero or to an empty string.
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetFloat("missing"), 0.0);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_TRUE(store.All().empty());
  EXPECT_EQ(store.FilePath(), dir.path() / "save.db");
}

TEST_F(KeyValueStoreTest, EveryKindRoundTripsAndSurvivesReopening) {
  {
    KeyValueStore store = Open();
    // Everything is written before anything is read, so a key that overwrote another one would
    // show, such as one cut off at its zero byte.
    for (const auto& c : ValueCases()) Set(store, c.key, c.value);
    for (const auto& c : ValueCases()) ExpectReadsAs(store, c.key, c.value);
  }
  KeyValueStore reopened = Open();
  EXPECT_TRUE(reopened.OpenProblem().empty()) << reopened.OpenProblem();
  for (const auto& c : ValueCases()) ExpectReadsAs(reopened, c.key, c.value);
  EXPECT_EQ(reopened.All().size(), ValueCases().size());
}

TEST_F(KeyValueStoreTest, SettingAnotherKindReplacesTheValue) {
  // Each step changes the kind, so a value left over from the kind before would show up as a
  // second entry or through the wrong getter.
  const std::vector<StoreValue> sequence = {
      std::int64_t{5}, std::string("five"), 5.5, std::int64_t{6}, 6.5, std::string("seven")};
  {
    KeyValueStore store = Open();
    for (const auto& value : sequence) {
      Set(store, "k", value);
      ExpectReadsAs(store, "k", value);
      ASSERT_EQ(store.All().size(), 1u);
      EXPECT_EQ(store.All()[0], (StoreEntry{"k", value}));
    }
  }
  ExpectReadsAs(Open(), "k", sequence.back());
}

TEST_F(KeyValueStoreTest, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
  {
    KeyValueStore store = Open();
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0);
    store.SetString("c", "3");
    EXPECT_TRUE(store.Delete("b"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(store.Delete("never set"));
    EXPECT_FALSE(store.Has("b"));
    EXPECT_EQ(store.GetFloat("b", 9.0), 9.0);
    EXPECT_TRUE(store.Has("a"));
    EXPECT_TRUE(store.Has("c"));
  }
  {
    // A new store on the same folder, so the deletion of "b" has to have reached the file.
    KeyValueStore store = Open();
    EXPECT_FALSE(store.Has("b"));
    EXPECT_EQ(store.All().size(), 2u);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.All().empty());
    // Written after DeleteAll to show that the store still works; the third opening must find this
    // key and none of the older ones.
    store.SetInt("after", 1);
  }
  KeyValueStore store = Open();
  EXPECT_FALSE(store.Has("a"));
  EXPECT_FALSE(store.Has("c"));
  EXPECT_EQ(store.GetInt("after"), 1);
}

// The keys go in out of order. By bytes, "A" (65) comes before "a" (97), and "a" before the longer
// "ab". Setting "a" twice leaves one entry with the later value, 3.
TEST_F(KeyValueStoreTest, AllListsEveryEntryInByteOrderOfKeys) {
  KeyValueStore store = Open();
  store.SetString("b", "bee");
  store.SetInt("a", 1);
  store.SetFloat("A", 0.5);
  store.SetInt("ab", 2);
  store.SetInt("a", 3);
  const std::vector<StoreEntry> expected = {
      {"A", 0.5}, {"a", std::int64_t{3}}, {"ab", std::int64_t{2}}, {"b", std::string("bee")}};
  EXPECT_EQ(store.All(), expected);
  EXPECT_EQ(store.All()[0].Kind(), StoreKind::Float);
  EXPECT_EQ(store.All()[3].Kind(), StoreKind::String);
}

TEST(KeyValueStoreMemoryTest, InMemoryStoreWorksAndKeepsNothing) {
  KeyValueStore store = KeyValueStore::OpenInMemory();
  EXPECT_TRUE(store.InMemory());
  EXPECT_TRUE(store.OpenProblem().empty());
  EXPECT_TRUE(store.SetInt("a", 4));
  EXPECT_EQ(store.GetInt("a"), 4);
  // A second store in memory starts empty while the first still holds "a", so the two share
  // nothing.
  EXPECT_TRUE(KeyValueStore::OpenInMemory().All().empty());
}

}  // namespace
}  // namespace engine
