#pragma once
// Builds a frame's draw list from the world: first the sprite renderers, line renderers
// and world-space canvases, by sortingOrder, then farther first (larger z), then scene
// order; then the screen-space canvases by sortingOrder (scene order among equals), each
// with its graphics in hierarchy order and the canvas groups' alpha multiplied in. World
// things are drawn through the main camera; without one only overlay canvases show.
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
  };
  void Visit(const GameObject& o, const Affine2& parent, float parentZ, bool inCanvas);
  void AddEntry(const Component& c, Kind kind, int order, float z, const Affine2& world);
  void AppendCanvas(const Canvas& canvas, DrawList& out);

  std::vector<Entry> entries_;
  std::vector<const Canvas*> screenCanvases_;
  std::vector<GraphicEntry> graphics_;
  const Camera* camera_ = nullptr;
};

// Lays out the user interface of the current world and builds its draw list for a canvas
// of `canvasSize` pixels (the platform's displays call this for every frame they show).
void BuildFrame(DrawList& out, Vec2 canvasSize);

}  // namespace engine
