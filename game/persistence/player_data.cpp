/*
 * Loads and saves the player's counters, settings and chapter levels as integers, through ReadInt
 * and WriteInt. Until Awake has run, the cached fields hold their initialisers, not the saved
 * values. A setter changes its field after the write has succeeded, so a refused write leaves
 * field and store agreeing. Writing a level goes through SetLevel, which can also raise that
 * chapter's highest level.
 */
#include "game/persistence/player_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "engine/version.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(PlayerData)

namespace {

constexpr const char* kBundleVersion = "BundleVersion";
constexpr const char* kCoin = "Coin";
constexpr const char* kSoundState = "SoundState";
constexpr const char* kMusicState = "MusicState";
constexpr const char* kVibrateState = "VibrateState";
constexpr const char* kLosingVirginity = "LosingVirginity";
constexpr const char* kHintNum = "HintNum";
constexpr const char* kSkipNum = "SkipNum";
constexpr const char* kOpenGame = "OpenGame";
// The level keys end in two digits, the highest-level keys in one.
constexpr std::array<const char*, 3> kLevelChapter = {"LevelChapter01", "LevelChapter02",
                                                      "LevelChapter03"};
// The spelling is part of the key that values are saved under; altering it would make existing
// progress read as the default.
constexpr std::array<const char*, 3> kHightestLevelChapter = {
    "HightestLevelChapter1", "HightestLevelChapter2", "HightestLevelChapter3"};

constexpr int kDefaultSkipNum = 5;
constexpr int kDefaultLevel = 0;
// With nothing stored a chapter's highest level counts as 1, so SetLevel first stores a highest
// level when it is given 2 or more.
constexpr int kDefaultHighest = 1;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().store();
}

// The store keeps 64-bit integers; the counters are 32-bit, and a value written by anything
// else than this game is clamped rather than wrapped around.
int ReadInt(const char* key, int fallback) {
  // A stored 3000000000, for example, is returned as 2147483647; the stored value itself is not
  // corrected.
  std::int64_t v = Store().GetInt(key, fallback);
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A refused write leaves the stored value as it was, and so the caller's cached field.
bool WriteInt(const char* key, int value) {
  if (Store().SetInt(key, value)) return true;
  engine::Log::Error(std::string("PlayerData: \"") + key + "\" was not saved (value " +
                     std::to_string(value) + "); it keeps its stored value");
  return false;
}

}  // namespace

void PlayerData::Awake() {
  if (!Store().Has(kBundleVersion)) Store().SetString(kBundleVersion, engine::AppVersion());
  // These fallbacks equal the field initialisers in the class, so change both together.
  m_coin = ReadInt(kCoin, 10000);
  m_SoundState = ReadInt(kSoundState, 1);
  m_MusicState = ReadInt(kMusicState, 1);
  m_VibrateState = ReadInt(kVibrateState, 1);
  m_LosingVirginity = ReadInt(kLosingVirginity, 1);
  m_HintNum = ReadInt(kHintNum, 10);
}

void PlayerData::SetCoin(int value) {
  if (WriteInt(kCoin, value)) m_coin = value;
}

void PlayerData::SetSoundState(int value) {
  if (WriteInt(kSoundState, value)) m_SoundState = value;
}

void PlayerData::SetMusicState(int value) {
  if (WriteInt(kMusicState, value)) m_MusicState = value;
}

void PlayerData::SetVibrateState(int value) {
  if (WriteInt(kVibrateState, value)) m_VibrateState = value;
}

void PlayerData::SetLosingVirginity(int value) {
  if (WriteInt(kLosingVirginity, value)) m_LosingVirginity = value;
}

void PlayerData::SetHintNum(int value) {
  if (WriteInt(kHintNum, value)) m_HintNum = value;
}

int PlayerData::SkipNum() const {
  return ReadInt(kSkipNum, kDefaultSkipNum);
}
void PlayerData::SetSkipNum(int value) {
  // The result can be ignored because no field has to be kept in step: after a refused write,
  // SkipNum goes on returning the stored number.
  WriteInt(kSkipNum, value);
}

int PlayerData::LevelChapter01() const {
  return ReadInt(kLevelChapter[0], kDefaultLevel);
}
int PlayerData::LevelChapter02() const {
  return ReadInt(kLevelChapter[1], kDefaultLevel);
}
int PlayerData::LevelChapter03() const {
  return ReadInt(kLevelChapter[2], kDefaultLevel);
}
void PlayerData::SetLevelChapter01(int value) {
  SetLevel(0, value);
}
void PlayerData::SetLevelChapter02(int value) {
  SetLevel(1, value);
}
void PlayerData::SetLevelChapter03(int value) {
  SetLevel(2, value);
}

int PlayerData::HightestLevelChapter01() const {
  return Highest(0);
}
int PlayerData::HightestLevelChapter02() const {
  return Highest(1);
}
int PlayerData::HightestLevelChapter03() const {
  return Highest(2);
}
void PlayerData::SetHightestLevelChapter01(int value) {
  SetHighest(0, value);
}
void PlayerData::SetHightestLevelChapter02(int value) {
  SetHighest(1, value);
}
void PlayerData::SetHightestLevelChapter03(int value) {
  SetHighest(2, value);
}

bool PlayerData::IsFirstOpenGame() const {
  // A missing key reads as 0 and so means a first launch.
  return ReadInt(kOpenGame, 0) == 0;
}

void PlayerData::SetIsFirstOpenGame(bool value) {
  // The first launch can be acknowledged but never taken back.
  if (!value) WriteInt(kOpenGame, 1);
}

// The chapter is an index from 0 to 2, one less than the number in the public method names.
void PlayerData::SetLevel(int chapter, int value) {
  // Stopping here keeps the highest level from being raised for a level that was not saved.
  if (!WriteInt(kLevelChapter[chapter], value)) return;
  // With a highest of 4, writing level 7 raises it to 7, and a later write of 3 leaves it at 7.
  if (Highest(chapter) < value) SetHighest(chapter, value);
}

int PlayerData::Highest(int chapter) const {
  return ReadInt(kHightestLevelChapter[chapter], kDefaultHighest);
}
void PlayerData::SetHighest(int chapter, int value) {
  // Stores without comparing, so the public setters can also lower the highest level.
  WriteInt(kHightestLevelChapter[chapter], value);
}

}  // namespace piecewise
