#pragma once
// An object in the world: a name, a tag, a rendering layer, an active flag, a transform, an
// ordered list of children and an ordered list of components.

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class World;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  // The rendering layer, 0 to 31 (engine/scene/layer_mask.h); cameras draw the object only
  // when its layer is in their culling mask. A number outside 0..31 is refused (false).
  int layer() const { return layer_; }
  bool SetLayer(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Sends OnEnable / OnDisable to the components whose effective state changes.
  void SetActive(bool on);
  bool IsDestroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // Reparents; keeps the world pose when worldPositionStays. nullptr makes it a root of
  // its scene.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  GameObject& root();
  Scene* scene() const { return scene_; }
  GameObject* FindChild(const std::string& pathRelative) const;  // "a/b/c"

  // Transform. Rotation is about z, in degrees.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Components.
  template <class T>
  T* AddComponent() {
    auto c = std::make_shared<T>();
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  Component* AddComponent(std::shared_ptr<Component> component) { return Attach(std::move(component)); }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (!child->IsDestroyed())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_)
      if (!child->IsDestroyed()) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // The nearest component of the type on this object or its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // The first live component of each part in drawing and layout (engine/ui/component_kind.h
  // fills it, by kind), forgotten whenever a component comes or goes: layout asks for an
  // object's canvas and rectangle many times a frame. None while not known.
  static constexpr int kKindSlots = 16;
  using FirstOfKinds = std::array<Component*, kKindSlots>;
  const FirstOfKinds* cachedFirstOfKinds() const { return firstsKnown_ ? &firsts_ : nullptr; }
  void CacheFirstOfKinds(const FirstOfKinds& firsts) const {
    firsts_ = firsts;
    firstsKnown_ = true;
  }
  void ForgetFirstOfKinds() const { firstsKnown_ = false; }

  Ref<GameObject> ref() { return Ref<GameObject>(this); }

 private:
  friend class World;
  friend class Scene;
  friend class Component;
  Component* Attach(std::shared_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  mutable FirstOfKinds firsts_{};
  mutable bool firstsKnown_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
