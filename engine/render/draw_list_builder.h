#pragma once
// Builds a frame's draw list from the world: first the sprite renderers, line renderers
// and world-space canvases, by sortingOrder, then farther first (larger z), then scene
// order; then the screen-space canvases by sortingOrder (scene order among equals), each
// with its graphics in hierarchy order and the canvas groups' alpha multiplied in. World
// things are drawn through the main camera; without one only overlay canvases show.
//
// Each thing is drawn only when its own object's layer is in the culling mask of the camera
// drawing it: the main camera for sprites and lines, a canvas's own camera (Canvas::
// viewingCamera) for each of its graphics. Overlay canvases are drawn by no camera and show
// whatever their layers.
//
// A RectMask clips everything below its object that is drawn through the main camera.
//
// A builder keeps its buffers between frames, so building allocates nothing once warm.

#include <cstdint>
#include <vector>

#include "engine/render/affine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_graphics.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class World;

class DrawListBuilder {
 public:
  void Build(const World& world, DrawList& out);

 private:
  enum class Kind : std::uint8_t { Sprite, Line, WorldCanvas };
  struct Entry {
    const Component* component;
    Kind kind;
    int order;
    float z;
    Affine2 world;
    int mask;  // index into masks_, or -1
  };
  // A rectangle mask met on the way down, and the mask around it (-1 for none).
  struct Mask {
    Affine2 world;
    Rect rect;
    int outer;
  };
  void Visit(const GameObject& o, const Affine2& parent, float parentZ, bool inCanvas, int mask);
  void AddEntry(const Component& c, Kind kind, int order, float z, const Affine2& world, int mask);
  // The draw list's window for a mask, made on first use.
  std::uint32_t ClipOf(int mask, const Affine2& view, DrawList& out);
  // `drawing` is the camera that draws the canvas, none for an overlay.
  void AppendCanvas(const Canvas& canvas, const Camera* drawing, DrawList& out);

  std::vector<Entry> entries_;
  std::vector<Mask> masks_;
  std::vector<std::uint32_t> clipOfMask_;
  std::vector<const Canvas*> screenCanvases_;
  std::vector<GraphicEntry> graphics_;
  const Camera* camera_ = nullptr;
};

// Lays out the user interface of the current world and builds its draw list for a canvas
// of `canvasSize` pixels (the platform's displays call this for every frame they show).
void BuildFrame(DrawList& out, Vec2 canvasSize);

}  // namespace engine
