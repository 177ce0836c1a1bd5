#pragma once
// A count of the changes to which objects and components exist and in what order they stand
// (made, destroyed, attached, moved in the tree or among siblings, scenes made or unloaded).
// The world keeps its list of components in scene order until the count moves, so that a
// frame's passes need not walk the whole tree each time. Main thread only.

#include <cstdint>

namespace engine {

std::uint64_t SceneStructureVersion();
void NoteSceneStructureChanged();

}  // namespace engine
