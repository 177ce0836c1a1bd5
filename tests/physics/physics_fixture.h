#pragma once
// A run with helpers to place colliders, and a component that writes every trigger call
// it receives into the fixture's log as "Receiver enter Other".

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime.h"

namespace physicstest {

class ContactLog : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("enter", other); }
  void OnTriggerStay2D(engine::Collider2D& other) override { Note("stay", other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { Note("exit", other); }

 private:
  void Note(const char* what, engine::Collider2D& other) {
    if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

enum class Body { None, Dynamic, Kinematic, Static, Unsimulated };

class PhysicsFixture : public ::testing::Test {
 protected:
  engine::Runtime rt{engine::RuntimeOptions{}};
  engine::World& world = rt.world();
  std::vector<std::string> log;

  // A unit box (by default) at `at`, logging its trigger calls.
  engine::GameObject& Box(const std::string& name, engine::Vec2 at, bool trigger, Body body,
                          engine::Vec2 size = {1, 1}) {
    auto& o = world.CreateObject(name);
    o.SetLocalPosition({at, 0});
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->isTrigger = trigger;
    box->size = size;
    if (body != Body::None) AddBody(o, body);
    o.AddComponent<ContactLog>()->log = &log;
    return o;
  }

  static engine::Rigidbody2D* AddBody(engine::GameObject& o, Body body) {
    auto* rb = o.AddComponent<engine::Rigidbody2D>();
    rb->bodyType = body == Body::Kinematic ? engine::RigidbodyType2D::Kinematic
                   : body == Body::Static  ? engine::RigidbodyType2D::Static
                                           : engine::RigidbodyType2D::Dynamic;
    rb->simulated = body != Body::Unsimulated;
    return rb;
  }

  // One frame (one fixed step); returns what was logged during it.
  std::vector<std::string> Step() {
    log.clear();
    rt.Tick();
    return log;
  }
};

using Lines = std::vector<std::string>;

}  // namespace physicstest
