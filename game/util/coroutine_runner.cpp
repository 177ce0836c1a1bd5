/*
 * Keeps one shared routine host within reach: the remembered reference is tried first, then a
 * search of the current world, and a new object is made last.
 */
#include "game/util/coroutine_runner.h"

#include "engine/scene/field_registry.h"
#include "engine/scene/world.h"

namespace Kestrum {

ENGINE_REGISTER_COMPONENT(CoroutineRunner)

CoroutineRunner* CoroutineRunner::Instance() {
  if (CoroutineRunner* known = instance_.get()) return known;
  if (!engine::World::HasCurrent()) return nullptr;
  engine::World& world = engine::World::Current();
  CoroutineRunner* runner = world.FindObjectOfType<CoroutineRunner>();
  if (!runner) {
    engine::GameObject& holder = world.CreateObject("===COROUTINE RUNNER===");
    runner = holder.AddComponent<CoroutineRunner>();
    // Without this mark a scene load would take the holder and its running routines away.
    world.MarkSurviveSceneLoads(holder);
  }
  instance_ = runner;
  return runner;
}

}  // namespace Kestrum
