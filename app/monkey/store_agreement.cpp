/*
 * Reads the save file back into a JSON object and compares it with the dumped store in both
 * directions. Stored values go through the dump's own spelling of the profile path first, or text
 * naming that folder would differ without a real disagreement.
 */
#include "app/monkey/store_agreement.h"

#include "engine/store/key_value_store.h"

namespace piecewise {
namespace {

using engine::Json;

// The dump writes the profile folder as "<profile>"; the stored value is written the same
// way before the two are compared.
Json AsDumped(const engine::StoreValue& value, const std::string& profile) {
  Json out;
  std::visit([&out](const auto& v) { out = v; }, value);
  // An empty profile has to be skipped: it would be found at each position and the loop would not
  // end. With the profile "/tmp/p", "/tmp/p/a" becomes "<profile>/a".
  if (out.is_string() && !profile.empty()) {
    std::string text = out.get<std::string>();
    for (auto at = text.find(profile); at != std::string::npos; at = text.find(profile, at))
      text.replace(at, profile.size(), "<profile>");
    out = text;
  }
  return out;
}

}  // namespace

std::string StoreDisagreement(const Json& dumped, const std::filesystem::path& profileDir) {
  engine::KeyValueStore store(profileDir);
  if (store.InMemory() || !store.OpenProblem().empty())
    return "the save file did not open cleanly again: " + store.OpenProblem();
  Json stored = Json::object();
  for (const engine::StoreEntry& e : store.All())
    stored[e.key] = AsDumped(e.value, profileDir.string());
  for (const auto& [key, value] : dumped.items()) {
    if (!stored.contains(key)) return "the dump had \"" + key + "\" but the save file has not";
    if (stored[key] != value)
      return "\"" + key + "\" is " + stored[key].dump() + " in the save file but " + value.dump() +
             " in the dump";
  }
  // The first pass covers the dump's keys, so only keys found in the file alone are left to look
  // for.
  for (const auto& [key, value] : stored.items())
    if (!dumped.contains(key)) return "the save file has \"" + key + "\", which the dump had not";
  return {};
}

}  // namespace piecewise
