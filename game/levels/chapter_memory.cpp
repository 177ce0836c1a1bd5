/*
 * Keeps each chapter's memory as two JSON values in the key-value store, a list and an object.
 * Nothing is cached here: every question reads and parses the stored text again, and Remember
 * reads both values, changes them and writes them back one after the other. Reading tolerates
 * damage, so a bad value or entry is passed over instead of stopping the game.
 */
#include "game/levels/chapter_memory.h"

#include <algorithm>
#include <map>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/store/key_value_store.h"

namespace piecewise {
namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().store();
}

// The stored JSON of the key, when it is there and of the wanted shape; otherwise none,
// with a warning for a value that is not.
std::optional<engine::Json> ReadStored(const std::string& key, bool wantObject) {
  // An absent key is the normal state before the first level is played, so it gives none without a
  // warning.
  if (!Store().Has(key)) return std::nullopt;
  // The last argument turns parse exceptions off; broken text comes back as a discarded value,
  // which the next test catches.
  engine::Json value = engine::Json::parse(Store().GetString(key), nullptr, false);
  if (!value.is_discarded() && (wantObject ? value.is_object() : value.is_array())) return value;
  engine::Log::Warning(
      "LevelManager: the stored \"" + key + "\" is not " +
      (wantObject ? "an object of level numbers to scene names" : "a list of scene names") +
      "; the chapter remembers nothing from it");
  return std::nullopt;
}

void Write(const std::string& key, const engine::Json& value) {
  if (!Store().SetString(key, value.dump()))
    engine::Log::Error("LevelManager: \"" + key + "\" was not saved");
}

}  // namespace

ChapterMemory::ChapterMemory(int chapter) {
  const std::string suffix = chapter == 2 ? "Chapter02" : "Chapter03";
  recentKey_ = "RecentLevels" + suffix;
  playedKey_ = "PlayedLevels" + suffix;
}

std::vector<std::string> ChapterMemory::Recent() const {
  std::vector<std::string> names;
  if (std::optional<engine::Json> stored = ReadStored(recentKey_, false))
    for (const engine::Json& name : *stored)
      if (name.is_string() && !name.get<std::string>().empty())
        names.push_back(name.get<std::string>());
  // Cuts from the front, where the oldest names are: 12 stored names lose the first two. The size
  // test also keeps the subtraction from reaching before the beginning.
  if (names.size() > static_cast<std::size_t>(kRecentLevelsKept))
    names.erase(names.begin(), names.end() - kRecentLevelsKept);
  return names;
}

std::string ChapterMemory::PlayedAt(int number) const {
  std::optional<engine::Json> stored = ReadStored(playedKey_, true);
  if (!stored) return {};
  const auto at = stored->find(std::to_string(number));
  return at != stored->end() && at->is_string() ? at->get<std::string>() : std::string();
}

void ChapterMemory::Remember(int number, const std::string& scene) {
  std::vector<std::string> recent = Recent();
  // Taking the scene out first keeps it in the list once: with A, B, C stored, playing A gives B,
  // C, A.
  recent.erase(std::remove(recent.begin(), recent.end(), scene), recent.end());
  recent.push_back(scene);
  // One removal is enough, since Recent answers at most 10 names and one was added.
  if (recent.size() > static_cast<std::size_t>(kRecentLevelsKept)) recent.erase(recent.begin());
  Write(recentKey_, engine::Json(recent));

  // Kept by number, so that the lowest numbers are the ones forgotten.
  std::map<int, std::string> played;
  // Integer keys sort by value; as text, "10" would come before "2" and the trimming below would
  // forget the wrong numbers.
  if (std::optional<engine::Json> stored = ReadStored(playedKey_, true)) {
    for (const auto& [key, value] : stored->items()) {
      int at = 0;
      try {
        std::size_t used = 0;
        at = std::stoi(key, &used);
        // stoi stops at the first character that is not a digit, so "12a" would pass as 12;
        // comparing the length used rejects it. Text without a number, or one out of range, throws
        // and is skipped below.
        if (used != key.size()) continue;
      } catch (const std::exception&) {
        continue;
      }
      if (value.is_string()) played[at] = value.get<std::string>();
    }
  }
  played[number] = scene;
  while (played.size() > static_cast<std::size_t>(kPlayedNumbersKept)) played.erase(played.begin());
  engine::Json out = engine::Json::object();
  for (const auto& [at, name] : played) out[std::to_string(at)] = name;
  Write(playedKey_, out);
}

}  // namespace piecewise
