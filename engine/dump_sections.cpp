/*
 * Keeps named section writers in one process-wide list that the static methods reach through
 * TheRegistry, each holding the mutex while it works. Writers are only stored and handed out here;
 * calling them is left to whoever takes the list from All.
 */
#include "engine/dump_sections.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  // A vector, because its order is the order of first adding; names stay unique since both adders
  // call Find before appending.
  std::vector<std::pair<std::string, DumpSections::Writer>> sections;

  auto Find(const std::string& name) {
    return std::find_if(sections.begin(), sections.end(),
                        [&](const auto& s) { return s.first == name; });
  }
};

// Built on first use, so that sections added from other files' static initialisers land.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void DumpSections::Add(std::string name, Writer writer) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.Find(name); it != r.sections.end())
    it->second = std::move(writer);
  else
    r.sections.emplace_back(std::move(name), std::move(writer));
}

bool DumpSections::AddIfMissing(std::string name, Writer writer) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (r.Find(name) != r.sections.end()) return false;
  r.sections.emplace_back(std::move(name), std::move(writer));
  return true;
}

void DumpSections::Remove(const std::string& name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.Find(name); it != r.sections.end()) r.sections.erase(it);
}

bool DumpSections::Has(const std::string& name) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.Find(name) != r.sections.end();
}

// Hands out a copy made under the lock, so the writers can run after it is released and may
// themselves add or remove sections.
std::vector<std::pair<std::string, DumpSections::Writer>> DumpSections::All() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return r.sections;
}

}  // namespace engine
