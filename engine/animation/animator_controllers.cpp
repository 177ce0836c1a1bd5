/*
 * Finds a controller by name and caches the outcome by path. Find checks the name, builds the path
 * under the content root and calls Read only for a path not yet in the cache; Read loads the text,
 * parses it and logs the problems. Failures are cached like successes, so a missing file is tried
 * again only after the map is emptied by Clear or the quit hook.
 */
#include "engine/animation/animator_controllers.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct Entry {
  std::shared_ptr<const AnimatorController> controller;
  std::string error;
};

// Keyed by file path, so that a change of the content root reads the new files.
std::unordered_map<std::string, Entry>& Cache() {
  static std::unordered_map<std::string, Entry> cache;
  return cache;
}

void ForgetAtQuit() {
  static bool added = false;
  if (added) return;
  added = true;
  World::AddQuitHook([] { Cache().clear(); });
}

Entry Read(const std::filesystem::path& path) {
  const std::string label = Content::Relative(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, "no animations file " + label};
  std::ostringstream text;
  text << in.rdbuf();
  AnimatorControllerParse parsed = ParseAnimatorController(text.str(), label);
  for (const std::string& problem : parsed.problems) Log::Warning(problem);
  return {std::move(parsed.controller), std::move(parsed.error)};
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(const std::string& name,
                                                                    std::string* error) {
  ForgetAtQuit();
  if (!Content::IsSafeName(name)) {
    if (error) *error = "\"" + name + "\" is not a usable animations file name";
    return nullptr;
  }
  const std::filesystem::path path = Content::Root() / "animations" / (name + ".json");
  auto [it, fresh] = Cache().try_emplace(path.string());
  if (fresh) it->second = Read(path);
  // Written on success too, where the stored error is empty, so a caller's old text does not
  // remain.
  if (error) *error = it->second.error;
  return it->second.controller;
}

// Controllers handed out before stay alive through their shared_ptr; the next Find reads the file
// again and gives a new object.
void AnimatorControllers::Clear() {
  Cache().clear();
}

}  // namespace engine
