#pragma once
// The state dump: one JSON document that says everything a test or a bug report needs
// about the running game at this moment.
//
//   frame, time {game, real}, scenes {loaded, active}, objects (every object in scene
//   order, with its transform and every registered field of every component), store
//   (every saved key), analytics, sounds, any further registered sections, log.
//
// The profile folder's path is written as "<profile>" wherever a path lies under it, so
// that dumps compare across runs.

#include "engine/scene/field_codec.h"

namespace engine {
class Runtime;
class GameObject;
}  // namespace engine

namespace piecewise {

engine::Json BuildStateDump(engine::Runtime& runtime);

// One object of the dump's "objects" list.
engine::Json DumpObject(const engine::GameObject& object);

}  // namespace piecewise
