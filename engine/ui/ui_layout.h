#pragma once
// The layout pass: screen-space canvases are put in front of their cameras and every rect
// transform's local position is brought into agreement with its anchors, parents first.
// Runs at the end of every frame and before a frame is drawn.

namespace engine {

class World;

void LayOutUserInterface(World& world);

}  // namespace engine
