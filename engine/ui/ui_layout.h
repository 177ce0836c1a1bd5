#pragma once
// The layout pass: screen-space canvases are put in front of their cameras and every rect
// transform's local position is brought into agreement with its anchors, parents first.
// Runs once a frame: as the frame is built for a display that shows every frame, else at
// the end of the frame.

#include <cstdint>

namespace engine {

class World;

void LayOutUserInterface(World& world);

// Layout passes run so far in this process: what a frame costs in layout, for tests and
// benchmarks.
std::uint64_t UserInterfaceLayoutPasses();

}  // namespace engine
