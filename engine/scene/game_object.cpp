/*
 * Keeps the object tree, its transforms and its activity in step. A parent holds its children by
 * shared pointer and a scene holds its roots, while parent_ is a plain back pointer, so a move has
 * to update both sides. World poses are not stored but worked out on demand by recursing through
 * the parents. Changes to the tree or the components are noted for the structure version, and
 * changes of activity go to the current world.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/layer_mask.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/world.h"

namespace engine {

bool GameObject::SetLayer(int layer) {
  if (!LayerMask::IsLayer(layer)) return false;
  layer_ = layer;
  return true;
}

// An inactive ancestor is enough to make this false, but the destroyed flag is read on this object
// alone.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return !destroyed_;
}

void GameObject::SetActive(bool on) {
  if (active_ == on || destroyed_) return;
  // Read before the flag flips, because the result comes from the flags themselves.
  bool was = activeInHierarchy();
  active_ = on;
  World::Current().NotifyActivityChanged(*this, was);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int current = SiblingIndex();
  if (current < 0) return;
  // This copy keeps the object alive while its entry is out of the list.
  auto self = list[current];
  list.erase(list.begin() + current);
  // Clamped against the list without this object, so index is the final place: moving A to 1 in
  // [A, B, C] gives [B, A, C], and 9 puts it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
  NoteSceneStructureChanged();
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

namespace {
void SetSceneRecursive(GameObject& o, Scene* scene, void (*assign)(GameObject&, Scene*)) {
  assign(o, scene);
  for (auto& c : o.children()) SetSceneRecursive(*c, scene, assign);
}
}  // namespace

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || destroyed_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose and activity depend on parent_, so they are read before it changes.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool was = activeInHierarchy();

  // Holds ownership between leaving the old list and joining the new one.
  std::shared_ptr<GameObject> self;
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    self = *it;
    list.erase(it);
  } else {
    self = scene_->RemoveRoot(this);
  }
  parent_ = newParent;
  NoteSceneStructureChanged();
  Scene* target = newParent ? newParent->scene_ : scene_;
  if (newParent) {
    newParent->children_.push_back(self);
  } else {
    target->AddRoot(self);
  }
  if (target != scene_)
    SetSceneRecursive(*this, target, [](GameObject& o, Scene* s) { o.scene_ = s; });
  if (worldPositionStays) {
    // These setters convert through the new parent_, so they must run after the relink.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A parent axis scaled to zero gives a local scale of 0 instead of a division by zero.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  if (was != activeInHierarchy()) World::Current().NotifyActivityChanged(*this, was);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* o = this;
  std::size_t start = 0;
  while (o && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    // The first live child of that name is followed, with no return to a later namesake if the
    // rest of the path fails.
    for (auto& c : o->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    o = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(o);
}

// Scales, rotates, moves, then hands on to the parent. With scale 2, rotation 90 and position (10,
// 0), the point (1, 0) becomes (2, 0), (0, 2), then (10, 2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  float r = localRotation_ * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  Vec2 p{scaled.x * c - scaled.y * s + localPosition_.x, scaled.x * s + scaled.y * c + localPosition_.y};
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  // Ancestors are undone first, then this object's steps in reverse: (10, 2) goes back through (0,
  // 2) and (2, 0) to (1, 0).
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = p - localPosition_.xy();
  float r = -localRotation_ * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  Vec2 unrotated{p.x * c - p.y * s, p.x * s + p.y * c};
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y)};
}

Vec3 GameObject::position() const {
  if (!parent_) return localPosition_;
  Vec2 xy = parent_->TransformPoint(localPosition_.xy());
  // Depth simply adds up; a parent's rotation and scale affect x and y only.
  return {xy.x, xy.y, parent_->position().z + localPosition_.z};
}

void GameObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec2 xy = parent_->InverseTransformPoint(world.xy());
  localPosition_ = {xy.x, xy.y, world.z - parent_->position().z};
}

float GameObject::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.0f); }

void GameObject::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Component* GameObject::Attach(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner_ = this;
  components_.push_back(std::move(component));
  // Dropped before the notification, so that code it runs cannot read firsts from before this
  // component.
  ForgetFirstOfKinds();
  NoteSceneStructureChanged();
  World::Current().NotifyAttached(*raw);
  return raw;
}

}  // namespace engine
