/*
 * Provides a component that writes its lifecycle calls to one program-wide journal, so tests can
 * compare their order across objects. The journal outlives each test, so it must be cleared before
 * an exact comparison.
 */
#pragma once
// Small components that record what the engine does to them.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/game_object.h"

namespace enginetest {

// Every lifecycle call, as "name:Hook", in one shared journal.
std::vector<std::string>& Journal();

class Recorder : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("label", &Self::label).Add("count", &Self::count).Add("speed", &Self::speed)
        .Add("target", &Self::target).Add("friends", &Self::friends);
  }
  std::string label;
  int count = 0;
  float speed = 0;
  engine::Ref<engine::GameObject> target;
  std::vector<engine::Ref<Recorder>> friends;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Only counted, so frames do not fill the journal.
  void Update() override { ++updates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;

 private:
  // An unlabelled component uses its object's name: "A:Awake", but "p0:Awake" with label "p0".
  void Note(const char* hook) { Journal().push_back((label.empty() ? gameObject().name() : label) + ":" + hook); }
};

}  // namespace enginetest
