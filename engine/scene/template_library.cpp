/*
 * Makes copies of template files. Instantiate parses a file once into the cache, then builds a
 * copy with InstantiateFile, which calls back here for templates nested in that file; the
 * InProgress set ends the recursion when a name comes round again. Neither the cache nor the set
 * is locked.
 */
#include "engine/scene/template_library.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
std::map<std::string, ParsedFile>& Cache() {
  static std::map<std::string, ParsedFile> cache;
  return cache;
}
// Templates being made right now: a template that contains itself would never end.
std::set<std::string>& InProgress() {
  static std::set<std::string> names;
  return names;
}
}  // namespace

bool TemplateLibrary::Exists(const std::string& name) {
  // A name the system cannot look up (too long for a file name, say) names no template.
  std::error_code ec;
  return Content::IsSafeName(name) && std::filesystem::exists(Content::Template(name), ec);
}

void TemplateLibrary::ClearCache() { Cache().clear(); }

TemplateInstance TemplateLibrary::Instantiate(const std::string& name, GameObject* parent) {
  TemplateInstance out;
  if (!Content::IsSafeName(name)) {
    out.error = "template \"" + name + "\": not a valid template name";
    Log::Error(out.error);
    return out;
  }
  auto it = Cache().find(name);
  if (it == Cache().end()) {
    ParsedFile parsed = ReadSceneFile(Content::Template(name));
    if (parsed.ok() && parsed.doc["objects"].size() != 1)
      parsed.error = parsed.label + " at /objects: a template has exactly one root object";
    // A file that failed is kept as well, so it is refused again without being read until
    // ClearCache.
    it = Cache().emplace(name, std::move(parsed)).first;
  }
  // Stays valid while nested templates are added, since std::map does not move its entries.
  // ClearCache must not run during the build.
  const ParsedFile& file = it->second;
  if (!file.ok()) {
    out.error = file.error;
    Log::Error("Cannot load the template \"" + name + "\": " + file.error);
    return out;
  }
  // With A holding B and B holding A, the second request for A stops here.
  if (InProgress().contains(name)) {
    out.error = file.label + ": the template contains itself";
    Log::Error(out.error);
    return out;
  }
  InProgress().insert(name);
  InstantiateResult made = InstantiateFile(file, parent ? nullptr : World::Current().activeScene(), parent);
  InProgress().erase(name);
  out.warnings = made.warnings;
  for (auto& w : made.warnings) Log::Warning(w);
  if (!made.ok()) {
    out.error = made.error;
    Log::Error("Cannot instantiate the template \"" + name + "\": " + made.error);
    return out;
  }
  out.root = made.roots.front();
  return out;
}

}  // namespace engine
