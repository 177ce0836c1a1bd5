#include "engine/scene/instantiate.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct ComponentPair {
  const Component* from;
  Component* to;
};

// The tree as it stands before anything is made: copying under the original itself or
// under one of its children must not copy the copy.
struct TreeShape {
  const GameObject* object;
  std::vector<TreeShape> children;
};

TreeShape ShapeOf(const GameObject& o) {
  TreeShape shape{&o, {}};
  for (auto& child : o.children())
    if (!child->IsDestroyed()) shape.children.push_back(ShapeOf(*child));
  return shape;
}

class TreeCopier {
 public:
  GameObject& CopyObject(const TreeShape& shape, GameObject* parent) {
    const GameObject& from = *shape.object;
    GameObject& to = World::Current().CreateObject(from.name(), parent);
    copies_[&from] = &to;
    to.SetTag(from.tag());
    to.SetLayer(from.layer());
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    for (auto& c : from.components()) {
      if (c->IsDestroyed()) continue;
      const TypeInfo* type = TypeRegistry::Get().Of(*c);
      if (!type) {
        Log::Warning("Instantiate " + World::PathOf(from) +
                     ": a component of an unregistered type is not copied");
        continue;
      }
      Component* made = to.AddComponent(type->create());
      made->SetEnabled(c->enabled());
      pairs_.push_back({c.get(), made});
    }
    for (const TreeShape& child : shape.children) CopyObject(child, &to);
    // Inactive last, so that building children under it never wakes anything early.
    if (!from.activeSelf()) to.SetActive(false);
    return to;
  }

  // Each field is written as the original holds it. A field that refers to objects goes
  // through its file form instead, where every reference is looked up again: one into the
  // copied tree lands on the copy, any other on the original target.
  void CopyFields() {
    std::vector<const GameObject*> targets;
    SaveContext save;
    save.pathOf = [&targets](const GameObject& o) {
      targets.push_back(&o);
      return std::to_string(targets.size() - 1);
    };
    LoadContext load;
    load.file = "a copy";
    load.resolve = [this, &targets](const std::string& token) -> GameObject* {
      std::size_t i = 0;
      auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), i);
      if (ec != std::errc{} || end != token.data() + token.size() || i >= targets.size())
        return nullptr;
      auto it = copies_.find(targets[i]);
      return it != copies_.end() ? it->second : const_cast<GameObject*>(targets[i]);
    };
    for (const ComponentPair& p : pairs_) {
      const TypeInfo* type = TypeRegistry::Get().Of(*p.from);
      for (const FieldInfo& f : type->fields) {
        targets.clear();
        Json value = f.get(*p.from, save);
        if (targets.empty() && f.copyAcross) {
          f.copyAcross(*p.from, *p.to);
          continue;
        }
        load.error.clear();
        load.object = World::PathOf(p.to->gameObject());
        load.pointer = type->name + "/" + f.name;
        if (!f.set(*p.to, value, load))
          Log::Warning("Instantiate: " + (load.error.empty() ? load.Where() : load.error) +
                       "; the field keeps its start value");
      }
    }
    for (auto& w : load.warnings) Log::Warning("Instantiate: " + w);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> copies_;
  std::vector<ComponentPair> pairs_;
};

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  if (original.IsDestroyed()) {
    Log::Error("Instantiate: the original " + original.name() + " has been destroyed");
    return nullptr;
  }
  World& world = World::Current();
  world.SuspendAwake();
  TreeCopier copier;
  GameObject& root = copier.CopyObject(ShapeOf(original), parent);
  copier.CopyFields();
  world.ResumeAwake();
  return &root;
}

}  // namespace engine
