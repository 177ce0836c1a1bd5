#pragma once
// Engine modules that take part in the frame (input, physics, tweens, drawing, audio)
// register a System type; the runtime makes one of each, in order, for every run.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Runtime;

class System {
 public:
  virtual ~System() = default;
  // Before the components' Update: input routing.
  virtual void EarlyUpdate() {}
  // Each fixed step, after the components' FixedUpdate: physics and contacts.
  virtual void FixedStep(float /*dt*/) {}
  // After the components' Update and the routines: tweens.
  virtual void Update() {}
  // After LateUpdate and the end-of-frame destroys: drawing, audio bookkeeping.
  virtual void EndFrame() {}
  // A component is being destroyed: drop every reference to it.
  virtual void OnComponentDestroyed(Component&) {}
};

struct SystemFactory {
  std::string name;
  int order;  // lower runs first in every phase
  std::function<std::unique_ptr<System>(Runtime&)> make;
};

class SystemRegistry {
 public:
  static std::vector<SystemFactory>& Factories();
  static bool Add(SystemFactory factory);
};

}  // namespace engine

#define ENGINE_REGISTER_SYSTEM(Type, Order)                                                \
  namespace {                                                                              \
  [[maybe_unused]] const bool kSystemRegistered_##Type = ::engine::SystemRegistry::Add(    \
      {#Type, Order, [](::engine::Runtime& rt) { return std::make_unique<Type>(rt); }}); \
  }
