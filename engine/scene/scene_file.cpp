/*
 * Turns scene and template JSON into live objects and back. ParseSceneText, which ReadSceneFile
 * ends in, checks the shape with CheckObject and touches no world, so a build can rely on the
 * shape without testing it again. InstantiateFile then builds in two passes through Builder: Make
 * creates objects and components while queueing their field values, and SetFields applies those
 * once each object has a path that references can name. Waking stays suspended across both passes,
 * and the first error ends the build and removes what was made. SaveObjects writes the same
 * format, with references as file-local paths.
 */
#include "engine/scene/scene_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/content.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Structure checks that need no world: shapes, known types, known fields.
bool CheckObject(const Json& o, const std::string& ptr, const std::string& label, std::string& error) {
  // Writes the message and returns false in one step, so the walk ends at the first fault it
  // meets.
  auto fail = [&](const std::string& at, const std::string& what) {
    error = label + " at " + at + ": " + what;
    return false;
  };
  if (!o.is_object()) return fail(ptr, "expected an object");
  // An instance of a template may leave out its name, since the template's root brings one. A
  // plain object must have it, because Make reads it without a check.
  if (o.contains("template")) {
    if (!o["template"].is_string()) return fail(ptr + "/template", "expected a template name");
    if (!Content::IsSafeName(o["template"].get<std::string>())) return fail(ptr + "/template", "not a valid template name");
  } else if (!o.contains("name") || !o["name"].is_string()) {
    return fail(ptr + "/name", "every object needs a name");
  }
  if (o.contains("name") && !o["name"].is_string()) return fail(ptr + "/name", "expected a string");
  if (o.contains("tag") && !o["tag"].is_string()) return fail(ptr + "/tag", "expected a string");
  if (o.contains("active") && !o["active"].is_boolean()) return fail(ptr + "/active", "expected true or false");
  if (o.contains("layer")) {
    std::string why;
    // Make calls LayerFromJson again with no place for a reason and skips a layer that fails, so a
    // bad one has to be refused here.
    if (!LayerMask::LayerFromJson(o["layer"], &why)) return fail(ptr + "/layer", why);
  }
  if (o.contains("rotation") && !o["rotation"].is_number()) return fail(ptr + "/rotation", "expected a number");
  for (const char* key : {"position", "scale"}) {
    if (!o.contains(key)) continue;
    const Json& v = o[key];
    // Two numbers are enough because Vec3Of supplies the third. It reads the first two unchecked
    // and relies on this test.
    bool ok = v.is_array() && (v.size() == 2 || v.size() == 3);
    for (std::size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number();
    if (!ok) return fail(ptr + "/" + key, "expected a list of 2 or 3 numbers");
  }
  if (o.contains("components")) {
    const Json& comps = o["components"];
    if (!comps.is_array()) return fail(ptr + "/components", "expected a list");
    for (std::size_t i = 0; i < comps.size(); ++i) {
      std::string cp = ptr + "/components/" + std::to_string(i);
      const Json& c = comps[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return fail(cp, "a component needs a \"type\"");
      const TypeInfo* type = TypeRegistry::Get().Find(c["type"].get<std::string>());
      if (!type) return fail(cp + "/type", "unknown component type \"" + c["type"].get<std::string>() + "\"");
      if (c.contains("enabled") && !c["enabled"].is_boolean()) return fail(cp + "/enabled", "expected true or false");
      if (c.contains("fields")) {
        if (!c["fields"].is_object()) return fail(cp + "/fields", "expected an object");
        // Only the names are checked here, and SetFields relies on that when it uses the result of
        // FindField directly. Whether a value fits is left to the field's own set.
        for (auto& [name, value] : c["fields"].items())
          if (!type->FindField(name))
            return fail(cp + "/fields/" + name, "\"" + type->name + "\" has no field \"" + name + "\"");
      }
    }
  }
  if (o.contains("children")) {
    const Json& kids = o["children"];
    if (!kids.is_array()) return fail(ptr + "/children", "expected a list");
    // The place grows with the depth, for example /objects/0/children/2/components/1, so a message
    // leads straight to the entry.
    for (std::size_t i = 0; i < kids.size(); ++i)
      if (!CheckObject(kids[i], ptr + "/children/" + std::to_string(i), label, error)) return false;
  }
  return true;
}

// One component's field values, kept until all objects of the file exist. The fields pointer leads
// into the parsed document, which must therefore outlive the Builder; pointer is the place used in
// messages and objectPath the file-local path of the owner.
struct PendingFields {
  Component* component;
  const Json* fields;
  std::string pointer;
  std::string objectPath;
};

// Builds one file in a set order: Make for each root, then FinishAliases, then SetFields, which
// looks references up in byPath_. A failure is kept in error_, and the caller has to check it
// between the steps.
class Builder {
 public:
  Builder(const ParsedFile& file, InstantiateResult& result) : file_(file), result_(result) {}

  // Creates the object, applies its own settings, then adds its components and then its children,
  // depth first. Null comes back only when the object's own template fails. A failing child leaves
  // its message in error_ while its parents still return their objects, so a non-null result alone
  // does not mean success.
  GameObject* Make(const Json& desc, const std::string& ptr, GameObject* parent, const std::string& localPrefix) {
    GameObject* o = nullptr;
    if (desc.contains("template")) {
      std::string name = desc["template"].get<std::string>();
      // Runs a whole nested InstantiateFile, so the template's own fields are set from its own
      // file before the overrides below are applied. Of the objects it makes, only the root gets a
      // path in this Builder.
      auto made = TemplateLibrary::Instantiate(name, parent);
      if (!made.ok()) {
        Fail(file_.label + " at " + ptr + "/template: " + made.error);
        return nullptr;
      }
      o = made.root;
      for (auto& w : made.warnings) result_.warnings.push_back(w);
    } else {
      o = &World::Current().CreateObject(desc["name"].get<std::string>(), parent);
    }
    // Recorded before the components and children, which can still fail, so that InstantiateFile
    // can remove the object on an error.
    created_.push_back(o);
    if (desc.contains("name")) o->SetName(desc["name"].get<std::string>());
    if (desc.contains("tag")) o->SetTag(desc["tag"].get<std::string>());
    if (desc.contains("layer"))  // checked with the structure
      if (auto layer = LayerMask::LayerFromJson(desc["layer"], nullptr)) o->SetLayer(*layer);
    if (desc.contains("position")) o->SetLocalPosition(Vec3Of(desc["position"], 0));
    if (desc.contains("rotation")) o->SetLocalRotation(desc["rotation"].get<float>());
    if (desc.contains("scale")) o->SetLocalScale(Vec3Of(desc["scale"], 1));

    // Taken after SetName, so that an overridden name is the one references use.
    std::string local = UniqueLocalName(localPrefix, o->name());
    byPath_[local] = o;

    if (desc.contains("components")) {
      const Json& comps = desc["components"];
      for (std::size_t i = 0; i < comps.size(); ++i) {
        const Json& c = comps[i];
        const TypeInfo* type = TypeRegistry::Get().Find(c["type"].get<std::string>());
        // A new component for each entry: on a template instance the entries add to what the
        // template made and do not change it.
        Component* comp = o->AddComponent(type->create());
        if (c.contains("enabled")) comp->SetEnabled(c["enabled"].get<bool>());
        if (c.contains("fields"))
          pending_.push_back({comp, &c["fields"], ptr + "/components/" + std::to_string(i) + "/fields", local});
      }
    }
    if (desc.contains("children")) {
      const Json& kids = desc["children"];
      for (std::size_t i = 0; i < kids.size() && error_.empty(); ++i)
        Make(kids[i], ptr + "/children/" + std::to_string(i), o, local);
    }
    // Inactive last, so that building children under it never wakes anything early.
    if (desc.contains("active")) o->SetActive(desc["active"].get<bool>());
    return o;
  }

  // Applies the queued values in the order they were queued. It runs after every Make, so a field
  // may refer to an object that stands later in the file. The first value refused ends the pass.
  bool SetFields() {
    for (auto& p : pending_) {
      LoadContext ctx;
      ctx.file = file_.label;
      ctx.object = p.objectPath;
      ctx.resolve = [this](const std::string& path) -> GameObject* {
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second;
      };
      const TypeInfo* type = TypeRegistry::Get().Of(*p.component);
      for (auto& [name, value] : p.fields->items()) {
        ctx.pointer = p.pointer + "/" + name;
        bool set = false;
        try {
          set = type->FindField(name)->set(*p.component, value, ctx);
        } catch (const nlohmann::json::exception& e) {
          // A codec that reads a value of a kind it did not check for.
          ctx.Fail(e.what());
        }
        if (!set) {
          // A set that returns false without leaving a message still gets one, made from the place
          // in the file.
          Fail(ctx.error.empty() ? ctx.Where() + ": bad value" : ctx.error);
          return false;
        }
      }
      for (auto& w : ctx.warnings) result_.warnings.push_back(w);
    }
    return true;
  }

  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }
  const std::string& error() const { return error_; }

 private:
  // The default fills a missing third number: [2, 3] becomes (2, 3, 0) as a position and (2, 3, 1)
  // as a scale.
  static Vec3 Vec3Of(const Json& j, float defaultZ) {
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : defaultZ};
  }
  // File-local paths: "Root/Child"; a repeated sibling name gets "#k" from the second on,
  // and the first is reachable both plainly and as "#0".
  std::string UniqueLocalName(const std::string& prefix, const std::string& name) {
    std::string base = prefix.empty() ? name : prefix + "/" + name;
    // Three siblings named Door under Root get k = 0, 1 and 2, and so the paths Root/Door,
    // Root/Door#1 and Root/Door#2. The suffix is also part of the prefix for their children, which
    // keeps Root/Door#1/Handle apart from Root/Door/Handle.
    int k = seen_[base]++;
    if (k == 0) {
      byPath_[base + "#0"] = nullptr;  // filled by the caller through `base`
      aliasFirst_.push_back(base);
      return base;
    }
    return base + "#" + std::to_string(k);
  }

 public:
  // Points each "#0" path at the first object of its name. World::PathOf writes that form when
  // siblings share a name, so saved references need it. It has to run before SetFields, or those
  // paths would still give null.
  void FinishAliases() {
    for (auto& base : aliasFirst_) byPath_[base + "#0"] = byPath_[base];
  }
  std::vector<GameObject*> created_;

 private:
  const ParsedFile& file_;
  InstantiateResult& result_;
  std::unordered_map<std::string, GameObject*> byPath_;
  std::unordered_map<std::string, int> seen_;
  std::vector<std::string> aliasFirst_;
  std::vector<PendingFields> pending_;
  std::string error_;
};

}  // namespace

ParsedFile ParseSceneText(const std::string& text, const std::string& label) {
  ParsedFile out;
  out.label = label;
  JsonFault fault;
  std::optional<Json> doc = ReadJsonText<Json>(text, &fault);
  if (!doc) {
    out.error = label + " at " + fault.Describe();
    return out;
  }
  out.doc = std::move(*doc);
  if (!out.doc.is_object() || !out.doc.contains("objects") || !out.doc["objects"].is_array()) {
    out.error = label + " at /objects: the file needs a list \"objects\"";
    return out;
  }
  const Json& objs = out.doc["objects"];
  for (std::size_t i = 0; i < objs.size(); ++i)
    if (!CheckObject(objs[i], "/objects/" + std::to_string(i), label, out.error)) return out;
  return out;
}

ParsedFile ReadSceneFile(const std::filesystem::path& path) {
  std::string label = Content::Relative(path);
  // Cleared first, so that the reason added below comes from this open and not from an earlier
  // call. If none is set, the message goes without one.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ParsedFile out;
    out.label = label;
    out.error = label + ": cannot open the file";
    if (errno) out.error += std::string(" (") + std::strerror(errno) + ")";
    return out;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseSceneText(buffer.str(), label);
}

InstantiateResult InstantiateFile(const ParsedFile& file, Scene* scene, GameObject* parent) {
  InstantiateResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  World& world = World::Current();
  Scene* previousActive = world.activeScene();
  // CreateObject puts an object without a parent in the active scene, so the target is made active
  // for the build and the earlier scene is put back below.
  if (scene && !parent) world.SetActiveScene(*scene);
  // Suspensions nest: when a template is built inside a scene file, the outer build still holds
  // its own, and the template's objects wake with the rest at the last ResumeAwake.
  world.SuspendAwake();
  Builder builder(file, result);
  const Json& objs = file.doc["objects"];
  for (std::size_t i = 0; i < objs.size() && builder.error().empty(); ++i) {
    GameObject* root = builder.Make(objs[i], "/objects/" + std::to_string(i), parent, "");
    if (root) result.roots.push_back(root);
  }
  builder.FinishAliases();
  if (builder.error().empty()) builder.SetFields();
  if (!builder.error().empty()) {
    // Removal runs backwards, children before their parents, and skips what is already destroyed.
    // The raw pointers can still be read because the world holds destroyed objects until
    // FlushDestroyed.
    result.error = builder.error();
    // Nothing was woken: removing the objects again calls no game code.
    for (auto it = builder.created_.rbegin(); it != builder.created_.rend(); ++it)
      if (!(*it)->IsDestroyed()) world.Destroy(**it, true);
    result.roots.clear();
  }
  if (scene && !parent && previousActive && previousActive->isLoaded()) world.SetActiveScene(*previousActive);
  world.ResumeAwake();
  return result;
}

namespace {
// Of the object's own settings, name and position are written each time and the others only when
// they differ from the defaults. Destroyed children and components are left out, and so are
// components whose type is not registered.
Json SaveObject(const GameObject& o, const SaveContext& ctx) {
  Json j;
  j["name"] = o.name();
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != LayerMask::kDefaultLayer) j["layer"] = LayerMask::LayerToJson(o.layer());
  if (!o.activeSelf()) j["active"] = false;
  Vec3 p = o.localPosition();
  j["position"] = Json::array({p.x, p.y, p.z});
  if (o.localRotation() != 0) j["rotation"] = o.localRotation();
  Vec3 s = o.localScale();
  if (!(s == Vec3{1, 1, 1})) j["scale"] = Json::array({s.x, s.y, s.z});
  Json comps = Json::array();
  for (auto& c : o.components()) {
    const TypeInfo* type = TypeRegistry::Get().Of(*c);
    if (!type || c->IsDestroyed()) continue;
    Json cj;
    cj["type"] = type->name;
    if (!c->enabled()) cj["enabled"] = false;
    Json fields = Json::object();
    for (auto& f : type->fields) fields[f.name] = f.get(*c, ctx);
    if (!fields.empty()) cj["fields"] = std::move(fields);
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  Json kids = Json::array();
  for (auto& child : o.children())
    if (!child->IsDestroyed()) kids.push_back(SaveObject(*child, ctx));
  if (!kids.empty()) j["children"] = std::move(kids);
  return j;
}
}  // namespace

Json SaveObjects(const std::vector<GameObject*>& roots) {
  SaveContext ctx;
  ctx.pathOf = [](const GameObject& o) {
    // File-local path: drop the scene name from the world path.
    std::string full = World::PathOf(o);
    // "Boot/Root/Door#1" becomes "Root/Door#1", the form in which Builder keys its paths.
    auto slash = full.find('/');
    return slash == std::string::npos ? full : full.substr(slash + 1);
  };
  Json objs = Json::array();
  for (auto* r : roots) objs.push_back(SaveObject(*r, ctx));
  return Json{{"objects", objs}};
}

}  // namespace engine
