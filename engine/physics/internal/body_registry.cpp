/*
 * Mirrors each registered collider as a Box2D body and reads overlaps and point hits back from
 * that world. SyncAll compares each collider with what its entry last recorded, then leaves its
 * body alone, moves it, rebuilds it or drops it. Step lets Box2D refresh its contacts and
 * CollectTouching turns them into pair keys, so the three belong in that order. Each fixture
 * carries a pointer to its ColliderBody, through which the filter, the contact list and point
 * queries find the collider; entries are held by unique_ptr, so those pointers survive growth of
 * the list.
 */
#include "engine/physics/internal/body_registry.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/structure_version.h"

namespace engine::physics_internal {
namespace {

ColliderBody* EntryOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderBody*>(fixture->GetUserData().pointer);
}

// Bitwise, so that a NaN in a shape compares equal to itself and does not force a rebuild
// every step.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}

// Local values of every ancestor are kept, so a moved parent is noticed too. StandsAsBefore only
// compares the object pointers and never follows them, so a link may outlive its object.
void KeepChain(const GameObject& object, std::vector<LocalPose>& chain) {
  chain.clear();
  for (const GameObject* o = &object; o; o = o->parent())
    chain.push_back({o, o->localPosition(), o->localRotation(), o->localScale()});
}

bool SameVec(Vec3 a, Vec3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Every link from the object up to its root is the object it was, with the transform it had.
bool StandsAsBefore(const GameObject& object, const std::vector<LocalPose>& chain) {
  std::size_t i = 0;
  for (const GameObject* o = &object; o; o = o->parent(), ++i) {
    if (i == chain.size()) return false;
    const LocalPose& link = chain[i];
    if (link.object != o || !SameVec(link.position, o->localPosition()) ||
        link.rotation != o->localRotation() || !SameVec(link.scale, o->localScale()))
      return false;
  }
  // Links left over mean the object now has fewer ancestors than before.
  return i == chain.size();
}

class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, std::vector<ColliderBody*>& hits) : point_(point), hits_(hits) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderBody* entry = EntryOf(fixture);
    // A collider of several pieces has several fixtures, and a point inside two of them must still
    // list it once.
    if (entry && fixture->TestPoint(point_) &&
        std::find(hits_.begin(), hits_.end(), entry) == hits_.end())
      hits_.push_back(entry);
    // True tells Box2D to go on to the next fixture.
    return true;
  }

 private:
  b2Vec2 point_;
  std::vector<ColliderBody*>& hits_;
};

}  // namespace

bool PairReports(const ColliderBody& a, const ColliderBody& b) {
  if (&a == &b || !(a.trigger || b.trigger) || !(a.moving || b.moving)) return false;
  return !(a.rigidbody && a.rigidbody == b.rigidbody);
}

// Box2D asks this before it creates a contact, so pairs that cannot report cost no contact at all.
bool BodyRegistry::Rules::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  ColliderBody* ea = EntryOf(a);
  ColliderBody* eb = EntryOf(b);
  return ea && eb && PairReports(*ea, *eb);
}

BodyRegistry::BodyRegistry() : world_(b2Vec2(0, 0)) {
  // The world keeps this pointer; rules_ is declared before world_ and so is destroyed after it.
  world_.SetContactFilter(&rules_);
  // Bodies are placed, never simulated: nothing may fall asleep and stop reporting.
  world_.SetAllowSleeping(false);
  // Bodies jump by SetTransform and have no velocity, so there is no path to sweep.
  world_.SetContinuousPhysics(false);
}

void BodyRegistry::Add(Collider2D& collider) {
  if (byComponent_.count(&collider)) return;
  auto entry = std::make_unique<ColliderBody>();
  // Ids count up from 1, which leaves 0 to mean "not a collider".
  entry->id = nextId_++;
  entry->handle = Ref<Collider2D>(&collider);
  byComponent_[&collider] = entry.get();
  byId_[entry->id] = entry.get();
  entries_.push_back(std::move(entry));
}

std::uint32_t BodyRegistry::Remove(const Component& component) {
  auto it = byComponent_.find(&component);
  if (it == byComponent_.end()) return 0;
  ColliderBody* entry = it->second;
  // Copied out now, because erasing from entries_ below frees the entry.
  const std::uint32_t id = entry->id;
  DropBody(*entry);
  byComponent_.erase(it);
  byId_.erase(id);
  std::erase_if(entries_, [entry](const auto& e) { return e.get() == entry; });
  return id;
}

void BodyRegistry::SyncAll() {
  for (auto& entry : entries_) Sync(*entry);
}

const Rigidbody2D* BodyRegistry::AttachedRigidbody(ColliderBody& entry, const Collider2D& collider) {
  // Looking up the tree for the body each step is most of a sync's cost when nothing moved.
  const std::uint64_t version = SceneStructureVersion();
  // attachedKnown lets "no body" be remembered as well, so a collider without one also skips the
  // walk up the tree.
  if (!entry.attachedKnown || entry.rigidbodyVersion != version ||
      (entry.attached && entry.attached->IsDestroyed())) {
    entry.attached = collider.attachedRigidbody();
    entry.rigidbodyVersion = version;
    entry.attachedKnown = true;
  }
  return entry.attached;
}

void BodyRegistry::Sync(ColliderBody& entry) {
  const Collider2D* collider = entry.handle.get();
  const Rigidbody2D* rb = collider ? AttachedRigidbody(entry, *collider) : nullptr;
  // A collider that is gone, switched off or held by a body with `simulated` off loses its Box2D
  // body. Its contacts go with it, so its pairs are missing from the next collection.
  bool live = collider && collider->isActiveAndEnabled() && (!rb || rb->simulated);
  if (!live) {
    DropBody(entry);
    return;
  }
  const GameObject& object = collider->gameObject();
  b2Vec2 at;
  float angle = 0;
  Vec3 scale;
  // DropBody clears `built`, so a collider coming back into the world has its pose worked out
  // afresh.
  if (entry.built && StandsAsBefore(object, entry.chain)) {
    // Where it stood at the last sync (and usable then): working the pose out through the
    // tree is the costly part of a sync, and most colliders stand still most of the time.
    at = entry.position;
    angle = entry.angle;
    scale = entry.scale;
  } else {
    const Vec3 position = object.position();
    scale = object.lossyScale();
    const float degrees = object.rotation();
    // An unusable pose takes the collider out; as `built` is then false, each later sync tries
    // again.
    if (!IsUsablePoint(position.xy()) || !IsUsablePoint(scale.xy()) ||
        !IsUsableCoordinate(degrees)) {
      DropBody(entry);
      return;
    }
    at = ToB2(position.xy());
    angle = degrees * kDegToRad;
    KeepChain(object, entry.chain);
  }
  bool moving = rb && rb->MovesInContacts();
  key_.clear();
  collider->AppendShapeKey(key_);
  // A change in any of these needs new fixtures. Position and angle stay out of the key, so a
  // plain move costs only a SetTransform. A still, solid 1 by 1 box without offset or scaling
  // gives 1, 1, 1, 0, 0, 1, 1, 0, 0.
  key_.insert(key_.end(), {collider->offset.x, collider->offset.y, scale.x, scale.y,
                           collider->isTrigger ? 1.0f : 0.0f, moving ? 1.0f : 0.0f});
  // The rigid body is not in the key but decides which pairs report, so a change of body also
  // rebuilds and has the pairs filtered anew.
  if (!entry.built || rb != entry.rigidbody || !SameBits(key_, entry.signature)) {
    // Stored before Rebuild, which reads the pose and `moving` from the entry.
    entry.rigidbody = rb;
    entry.trigger = collider->isTrigger;
    entry.moving = moving;
    entry.position = at;
    entry.angle = angle;
    entry.scale = scale;
    Rebuild(entry, *collider, scale.xy());
  } else if (at != entry.position || angle != entry.angle) {
    // The scale needs no update here: a new x or y scale changes the key and takes the branch
    // above.
    entry.position = at;
    entry.angle = angle;
    if (entry.body) entry.body->SetTransform(at, angle);
  }
}

void BodyRegistry::Rebuild(ColliderBody& entry, const Collider2D& collider, Vec2 scale) {
  DropBody(entry);
  entry.signature = key_;
  // Must follow DropBody, which clears it. It stays true for a shape without pieces, so that shape
  // is not rebuilt until its key changes.
  entry.built = true;
  pieces_.clear();
  collider.BuildPieces(scale, pieces_);
  if (pieces_.empty()) return;  // a degenerate shape: known, and taking no part
  b2BodyDef def;
  // Box2D makes contacts only where at least one body is dynamic, which fits the rule that one
  // side must move.
  def.type = entry.moving ? b2_dynamicBody : b2_staticBody;
  def.position = entry.position;
  def.angle = entry.angle;
  def.allowSleep = false;
  def.gravityScale = 0;
  entry.body = world_.CreateBody(&def);
  AddFixtures(entry);
}

void BodyRegistry::AddFixtures(ColliderBody& entry) {
  for (const ShapePiece& piece : pieces_) {
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0;  // no mass to compute: the bodies are placed, not simulated
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&entry);
    // Both shapes are declared out here because `def` holds only a pointer, which must stay valid
    // until CreateFixture has cloned the shape.
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (piece.kind == ShapePiece::Kind::Circle) {
      circle.m_p = ToB2(piece.center);
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      b2Vec2 corners[b2_maxPolygonVertices];
      // The cap keeps the copy inside the fixed array.
      int count =
          static_cast<int>(std::min<std::size_t>(piece.vertices.size(), b2_maxPolygonVertices));
      for (int i = 0; i < count; ++i)
        corners[i] = ToB2(piece.vertices[static_cast<std::size_t>(i)]);
      polygon.Set(corners, count);
      def.shape = &polygon;
    }
    entry.body->CreateFixture(&def);
  }
}

void BodyRegistry::DropBody(ColliderBody& entry) {
  entry.built = false;
  if (!entry.body) return;
  world_.DestroyBody(entry.body);
  entry.body = nullptr;
}

void BodyRegistry::Step(float dt) {
  // A zero, negative or NaN step becomes a sixtieth of a second. Its length moves nothing, as
  // there is no gravity or velocity, and sensors leave nothing to solve, so one iteration of each
  // kind is enough.
  world_.Step(dt > 0 ? dt : 1.0f / 60.0f, 1, 1);
}

void BodyRegistry::CollectTouching(std::vector<std::uint64_t>& keys) {
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    // A contact can exist once the bounding boxes overlap; IsTouching tells whether the shapes do.
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderBody* a = EntryOf(c->GetFixtureA());
    ColliderBody* b = EntryOf(c->GetFixtureB());
    // Colliders of several pieces can add the same key more than once.
    if (a && b && PairReports(*a, *b)) keys.push_back(PairKey(a->id, b->id));
  }
}

Ref<Collider2D> BodyRegistry::HandleOf(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? Ref<Collider2D>() : it->second->handle;
}

std::uint32_t BodyRegistry::IdOf(const Component& collider) const {
  auto it = byComponent_.find(&collider);
  return it == byComponent_.end() ? 0 : it->second->id;
}

// Answers from the poses of the last sync, not from where objects have moved since.
void BodyRegistry::QueryPoint(Vec2 point, std::vector<Collider2D*>& out) {
  if (!IsUsablePoint(point)) return;
  std::vector<ColliderBody*> hits;
  PointQuery query(ToB2(point), hits);
  b2AABB box;
  // Box2D searches by box, so a tiny one around the point gathers candidates and TestPoint
  // decides.
  box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
  world_.QueryAABB(&query, box);
  // Box2D reports in the order of its own tree; ids rise with registration, so sorting by id
  // restores that order.
  std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->id < b->id; });
  for (ColliderBody* entry : hits)
    if (Collider2D* c = entry->handle.get()) out.push_back(c);
}

}  // namespace engine::physics_internal
