#pragma once
// The graphics of a canvas in the order they are drawn (an object before its children,
// children in order), each with its map to the screen and what the canvas groups above it
// add up to. Drawing and touch hit tests both read this one order, so what is drawn on top
// is what a touch finds first.

#include <vector>

#include "engine/render/affine.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct GraphicEntry {
  Graphic* graphic = nullptr;
  Affine2 toScreen;  // the graphic's local units to screen pixels
  Rect rect;         // its rectangle in local units
  GroupState groups;
};

// Active, enabled graphics under a root canvas.
void CollectCanvasGraphics(const Canvas& canvas, std::vector<GraphicEntry>& out);

// Root canvases (enabled, on active objects) in scene order.
void CollectRootCanvases(const World& world, std::vector<const Canvas*>& out);

}  // namespace engine
