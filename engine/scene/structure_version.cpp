/*
 * Holds one counter for the whole process, starting at zero and unlocked.
 */
#include "engine/scene/structure_version.h"

namespace engine {
namespace {
std::uint64_t g_version = 0;
}  // namespace

std::uint64_t SceneStructureVersion() {
  return g_version;
}

void NoteSceneStructureChanged() {
  ++g_version;
}

}  // namespace engine
