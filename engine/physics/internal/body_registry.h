#pragma once
// The Box2D side of the physics world: one body per registered collider, put where the
// collider's object stands and rebuilt when its shape, trigger flag or rigid body change.
// Every fixture is a sensor, so Box2D only finds overlaps and never pushes anything.
// Only the physics sources include this header; Box2D stays out of the engine's API.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/shape_piece.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
}

namespace engine::physics_internal {

// One object's own transform, as a link of the chain from a collider's object up to its root.
struct LocalPose {
  const GameObject* object = nullptr;
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{};
};

struct ColliderBody {
  std::uint32_t id = 0;
  Ref<Collider2D> handle;
  b2Body* body = nullptr;  // owned by the world; none while the collider takes no part
  bool built = false;      // the fields below describe `body` (or its absence) as it is
  std::vector<float> signature;
  const Rigidbody2D* rigidbody = nullptr;
  // The collider's own rigidbody as last looked up, good while the scene's structure count
  // stands at `rigidbodyVersion` (a body that comes or goes moves the count).
  const Rigidbody2D* attached = nullptr;
  std::uint64_t rigidbodyVersion = 0;
  bool attachedKnown = false;
  bool trigger = false;
  bool moving = false;
  b2Vec2 position{0, 0};
  float angle = 0;
  // The chain from the collider's object up to its root at the last sync, and the world scale
  // it made: while every link is as it was, the object stands where it stood, and its pose
  // need not be worked out again through the tree.
  std::vector<LocalPose> chain;
  Vec3 scale{1, 1, 1};
};

// Who reports contacts with whom: a trigger on one side at least, a moving body on one
// side at least, and never two colliders of the same body.
bool PairReports(const ColliderBody& a, const ColliderBody& b);

// Pair keys put the lower id in the high half, so sorted keys follow registration order.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}
inline std::uint32_t FirstOf(std::uint64_t key) {
  return static_cast<std::uint32_t>(key >> 32);
}
inline std::uint32_t SecondOf(std::uint64_t key) {
  return static_cast<std::uint32_t>(key);
}

class BodyRegistry {
 public:
  BodyRegistry();
  BodyRegistry(const BodyRegistry&) = delete;
  BodyRegistry& operator=(const BodyRegistry&) = delete;

  void Add(Collider2D& collider);
  // The id the component had as a collider, or 0 when it was none.
  std::uint32_t Remove(const Component& component);
  // Every collider onto its object's current pose and shape.
  void SyncAll();
  void Step(float dt);
  // Keys of the reporting pairs whose shapes overlap after the last step.
  void CollectTouching(std::vector<std::uint64_t>& keys);
  Ref<Collider2D> HandleOf(std::uint32_t id) const;
  // The id of a registered collider; 0 for one that never joined.
  std::uint32_t IdOf(const Component& collider) const;
  // Colliders whose shape contains the point, in registration order.
  void QueryPoint(Vec2 point, std::vector<Collider2D*>& out);
  std::size_t size() const { return entries_.size(); }

 private:
  class Rules : public b2ContactFilter {
   public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };

  void Sync(ColliderBody& entry);
  const Rigidbody2D* AttachedRigidbody(ColliderBody& entry, const Collider2D& collider);
  void Rebuild(ColliderBody& entry, const Collider2D& collider, Vec2 scale);
  void AddFixtures(ColliderBody& entry);
  void DropBody(ColliderBody& entry);

  Rules rules_;
  b2World world_;
  std::vector<std::unique_ptr<ColliderBody>> entries_;  // registration order
  std::unordered_map<const Component*, ColliderBody*> byComponent_;
  std::unordered_map<std::uint32_t, ColliderBody*> byId_;
  std::uint32_t nextId_ = 1;
  std::vector<float> key_;          // scratch, reused every sync
  std::vector<ShapePiece> pieces_;  // scratch, reused every rebuild
};

}  // namespace engine::physics_internal
