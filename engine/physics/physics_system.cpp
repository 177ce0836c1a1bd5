/*
 * Runs the step that turns overlapping shapes into trigger calls. The registry syncs and steps the
 * bodies and lists the touching pairs, the tracker sorts them into ended, began and stayed, and
 * the resulting events go out through the ledger. A pair travels as one 64-bit key made of two
 * collider ids. A collider destroyed while touching something is parked in `departed` until the
 * next step has delivered its exits.
 */
#include "engine/physics/physics_system.h"

#include <utility>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact_ledger.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/internal/body_registry.h"
#include "engine/physics/trigger_delivery.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsSystem, 100)

namespace {

// A destroyed collider that was touching something: held, with its object and that
// object's parents, until its contacts have ended in the next step, so that the side that
// survives can still be told whom it no longer touches.
struct DepartedCollider {
  std::uint32_t id = 0;
  std::shared_ptr<Component> collider;
  std::vector<std::shared_ptr<GameObject>> objects;
};

}  // namespace

struct PhysicsSystem::Impl {
  physics_internal::BodyRegistry bodies;
  ContactTracker tracker;
  ContactLedger ledger;
  std::vector<DepartedCollider> departed;  // since the last step
  // Reused every step.
  std::vector<std::uint64_t> touching;
  ContactTracker::Changes changes;
  std::vector<TriggerEvent> events;

  // An id the registry no longer resolves is looked up among the destroyed colliders in `gone`;
  // `live` then stays false.
  TriggerSide SideOf(std::uint32_t id, const std::vector<DepartedCollider>& gone) const {
    TriggerSide side;
    side.id = id;
    side.collider = bodies.HandleOf(id);
    if (Collider2D* c = side.collider.get()) {
      side.live = c->isActiveAndEnabled();
      return side;
    }
    for (const DepartedCollider& d : gone)
      if (d.id == id) side.collider = Ref<Collider2D>(static_cast<Collider2D*>(d.collider.get()));
    return side;
  }

  void AddEvents(TriggerPhase phase, const std::vector<std::uint64_t>& keys,
                 const std::vector<DepartedCollider>& gone) {
    for (std::uint64_t key : keys) {
      TriggerSide a = SideOf(physics_internal::FirstOf(key), gone);
      TriggerSide b = SideOf(physics_internal::SecondOf(key), gone);
      events.push_back({phase, std::move(a), std::move(b)});
    }
  }

  // Goes by the pairs of the tracker's last update, so a collider destroyed inside a trigger
  // callback is checked against the step being delivered.
  bool Touches(std::uint32_t id) const {
    for (std::uint64_t key : tracker.touching())
      if (physics_internal::FirstOf(key) == id || physics_internal::SecondOf(key) == id)
        return true;
    return false;
  }
};

PhysicsSystem::PhysicsSystem(Runtime&) : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
  return Runtime::HasCurrent() ? Runtime::Current().system<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::FixedStep(float dt) {
  Impl& s = *impl_;
  // Colliders destroyed from here on wait for the next step.
  const std::vector<DepartedCollider> gone = std::exchange(s.departed, {});
  s.bodies.SyncAll();
  s.bodies.Step(dt);
  s.touching.clear();
  s.bodies.CollectTouching(s.touching);
  s.tracker.Update(s.touching, s.changes);
  s.events.clear();
  s.AddEvents(TriggerPhase::Exit, s.changes.ended, gone);
  s.AddEvents(TriggerPhase::Enter, s.changes.began, gone);
  s.AddEvents(TriggerPhase::Stay, s.changes.stayed, gone);
  DeliverTriggerEvents(s.events, s.ledger);
  // Must follow delivery: an exit is passed on only while the ledger still records that the side
  // heard the contact begin.
  for (const DepartedCollider& d : gone) s.ledger.ForgetCollider(d.id);
}

void PhysicsSystem::OnComponentDestroyed(Component& component) {
  const std::uint32_t id = impl_->bodies.Remove(component);
  if (id == 0) return;
  // With no contact under way there is no exit to wait for, so the ledger entries can go at once.
  if (!impl_->Touches(id)) {
    impl_->ledger.ForgetCollider(id);
    return;
  }
  DepartedCollider d;
  d.id = id;
  d.collider = component.shared_from_this();
  for (GameObject* o = &component.gameObject(); o; o = o->parent())
    if (auto held = o->weak_from_this().lock()) d.objects.push_back(std::move(held));
  impl_->departed.push_back(std::move(d));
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

std::vector<Collider2D*> PhysicsSystem::OverlapsOf(const Collider2D& collider) const {
  std::vector<Collider2D*> out;
  const std::uint32_t id = impl_->bodies.IdOf(collider);
  // The tracker's pairs stay as they were until the next step, so a collider switched off since
  // then has to be ruled out here.
  if (id == 0 || !collider.isActiveAndEnabled()) return out;
  for (const std::uint64_t key : impl_->tracker.touching()) {
    const std::uint32_t a = physics_internal::FirstOf(key), b = physics_internal::SecondOf(key);
    if (a != id && b != id) continue;
    // The partner may have been destroyed or switched off since that step too.
    Collider2D* other = impl_->bodies.HandleOf(a == id ? b : a).get();
    if (other && other->isActiveAndEnabled()) out.push_back(other);
  }
  return out;
}

std::size_t PhysicsSystem::colliderCount() const {
  return impl_->bodies.size();
}

}  // namespace engine
