#include "engine/physics/physics_system.h"

#include "engine/physics/contact_tracker.h"
#include "engine/physics/internal/body_registry.h"
#include "engine/physics/trigger_delivery.h"
#include "engine/runtime.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsSystem, 100)

struct PhysicsSystem::Impl {
  physics_internal::BodyRegistry bodies;
  ContactTracker tracker;
  // Reused every step.
  std::vector<std::uint64_t> touching;
  ContactTracker::Changes changes;
  std::vector<TriggerEvent> events;

  void AddEvents(TriggerPhase phase, const std::vector<std::uint64_t>& keys) {
    for (std::uint64_t key : keys) {
      Ref<Collider2D> a = bodies.HandleOf(physics_internal::FirstOf(key));
      Ref<Collider2D> b = bodies.HandleOf(physics_internal::SecondOf(key));
      if (a && b) events.push_back({phase, std::move(a), std::move(b)});
    }
  }
};

PhysicsSystem::PhysicsSystem(Runtime&) : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
  Impl& s = *impl_;
  s.bodies.SyncAll();
  s.bodies.Step(dt);
  s.touching.clear();
  s.bodies.CollectTouching(s.touching);
  s.tracker.Update(s.touching, s.changes);
  s.events.clear();
  s.AddEvents(TriggerPhase::Exit, s.changes.ended);
  s.AddEvents(TriggerPhase::Enter, s.changes.began);
  s.AddEvents(TriggerPhase::Stay, s.changes.stayed);
  DeliverTriggerEvents(s.events);
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
  impl_->bodies.Remove(component);
}

void PhysicsSystem::Register(Collider2D& collider) {
  impl_->bodies.Add(collider);
}

std::vector<Collider2D*> PhysicsSystem::CollidersAt(Vec2 worldPoint) {
  // The game may have moved things since the last step; a press must see them where they
  // are drawn.
  impl_->bodies.SyncAll();
  std::vector<Collider2D*> hits;
  impl_->bodies.QueryPoint(worldPoint, hits);
  return hits;
}

std::size_t PhysicsSystem::colliderCount() const {
  return impl_->bodies.size();
}

}  // namespace engine
