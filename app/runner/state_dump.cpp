/*
 * Builds a JSON snapshot of the running game from the engine's clock, world, store, registered
 * sections and log, one top-level key at a time. Objects are described by walking their live
 * components and reading each field through the type registry. The log is read after the section
 * writers have run. The profile path is replaced last, in one recursive pass over the finished
 * document, so string values from every part are covered.
 */
#include "app/runner/state_dump.h"

#include <cctype>
#include <variant>

#include "engine/dump_sections.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/time/time.h"

namespace piecewise {
namespace {

using engine::Json;

Json ToJson(engine::Vec3 v) {
  return Json::array({v.x, v.y, v.z});
}

// A component whose type is not in the registry is still written, with an empty "fields" object.
Json DumpComponent(const engine::Component& c, const engine::SaveContext& ctx) {
  Json fields = Json::object();
  if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Of(c))
    for (const engine::FieldInfo& field : info->fields) fields[field.name] = field.get(c, ctx);
  return Json{{"type", c.TypeName()}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

Json DumpScenes(const engine::World& world) {
  Json loaded = Json::array();
  for (const engine::Scene* s : world.scenes()) loaded.push_back(s->name());
  // With no active scene the value is null, so the key is there either way.
  const engine::Scene* active = world.activeScene();
  return Json{{"loaded", std::move(loaded)},
              {"active", active ? Json(active->name()) : Json(nullptr)}};
}

Json DumpObjects(const engine::World& world) {
  Json objects = Json::array();
  world.ForEachObject([&](engine::GameObject& o) { objects.push_back(DumpObject(o)); }, true);
  return objects;
}

Json DumpStore(engine::Runtime& runtime) {
  Json store = Json::object();
  // The visitor assigns whichever type the entry holds, so the JSON value takes its kind from the
  // stored one.
  for (const engine::StoreEntry& e : runtime.store().All())
    std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
  return store;
}

// Where the profile folder is differs from run to run (a fresh temporary folder by default);
// with it written as "<profile>", the same script gives the same dump wherever it ran. Only
// a path that is the profile folder or lies under it is rewritten: with a profile called
// "pf", "pf/save.db" is one, "pfb_Home" and "Scene/pf" are not.
bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}
bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// "file=pf/save.db" passes, because '=' is neither a name character nor a separator.
bool StartsAPath(const std::string& text, std::size_t at) {
  return at == 0 || !(IsNameCharacter(text[at - 1]) || IsSeparator(text[at - 1]));
}
// Unlike at the start, a separator may follow. '.' counts as part of a name, so "pf.bak" is left
// alone.
bool EndsAPathPart(const std::string& text, std::size_t end) {
  return end == text.size() || !IsNameCharacter(text[end]);
}

// Trailing separators are cut from the profile: with "pf/" kept, the check after the match would
// meet the 's' of "pf/save.db" and refuse it. A lone "/" stays whole.
std::string WithoutProfile(std::string text, std::string profile) {
  static const std::string kProfile = "<profile>";
  while (profile.size() > 1 && IsSeparator(profile.back())) profile.pop_back();
  // An empty search string is found at every position, and the loop could go on inserting without
  // end.
  if (profile.empty()) return text;
  for (auto at = text.find(profile); at != std::string::npos; at = text.find(profile, at)) {
    if (StartsAPath(text, at) && EndsAPathPart(text, at + profile.size())) {
      text.replace(at, profile.size(), kProfile);
      // The search goes on behind the inserted text, so a profile called "profile" is not found
      // again inside "<profile>".
      at += kProfile.size();
    } else {
      ++at;
    }
  }
  return text;
}

// Iterating a JSON object gives its values, so keys are left as they are.
void StripProfile(Json& j, const std::string& profile) {
  if (j.is_string())
    j = WithoutProfile(j.get<std::string>(), profile);
  else if (j.is_structured())
    for (auto& item : j) StripProfile(item, profile);
}

Json DumpLog() {
  Json lines = Json::array();
  for (const engine::LogLine& line : engine::Log::Lines())
    lines.push_back(Json{{"level", engine::ToString(line.level)}, {"text", line.text}});
  return lines;
}

// A section nobody has registered yet is still written, empty, so that readers of the dump
// can rely on its keys.
void AddSections(Json& dump) {
  // writerOf returns pointers into this variable, so it has to live until the last writer has run.
  auto sections = engine::DumpSections::All();
  auto writerOf = [&](const std::string& name) -> const engine::DumpSections::Writer* {
    for (const auto& [n, w] : sections)
      if (n == name) return &w;
    return nullptr;
  };
  for (const char* fixed : {"analytics", "sounds"}) {
    const auto* writer = writerOf(fixed);
    // An unregistered section and one registered with an empty writer both give [].
    dump[fixed] = writer && *writer ? (*writer)() : Json::array();
  }
  // A name already in the dump, such as "store", is skipped, and of two sections with one name the
  // first is kept. "log" is set later and replaces a section of that name.
  for (const auto& [name, writer] : sections)
    if (!dump.contains(name) && writer) dump[name] = writer();
}

}  // namespace

Json DumpObject(const engine::GameObject& object) {
  // Handed to each field getter, which can ask it for an object's path.
  const engine::SaveContext ctx{
      [](const engine::GameObject& o) { return engine::World::PathOf(o); }};
  Json components = Json::array();
  for (const auto& c : object.components())
    if (!c->IsDestroyed()) components.push_back(DumpComponent(*c, ctx));
  return Json{{"path", engine::World::PathOf(object)},
              {"active", object.activeSelf()},
              {"activeInHierarchy", object.activeInHierarchy()},
              {"tag", object.tag()},
              {"layer", engine::LayerMask::LayerToJson(object.layer())},
              {"position", ToJson(object.position())},
              {"rotation", object.rotation()},
              {"scale", ToJson(object.lossyScale())},
              {"components", std::move(components)}};
}

Json BuildStateDump(engine::Runtime& runtime) {
  Json dump = Json::object();
  dump["frame"] = engine::Time::frameCount();
  dump["time"] =
      Json{{"game", engine::Time::time()}, {"real", engine::Time::realtimeSinceStartup()}};
  dump["scenes"] = DumpScenes(runtime.world());
  dump["objects"] = DumpObjects(runtime.world());
  dump["store"] = DumpStore(runtime);
  AddSections(dump);
  dump["log"] = DumpLog();
  StripProfile(dump, runtime.options().profileDir.string());
  return dump;
}

}  // namespace piecewise
