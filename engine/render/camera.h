#pragma once
// The orthographic camera. It looks down -z at its object's x and y; `orthographicSize` is
// half the visible height in world units. The screen is the reference canvas the game is
// laid out on (1080 x 1920 by default), with the origin at the bottom-left.
//
// A camera draws only what is on the layers of its `cullingMask` (every layer by default):
// the sprites, lines and world-space canvases it shows, and the screen-space canvases it
// renders. An overlay canvas belongs to no camera and is always drawn.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/layer_mask.h"

namespace engine {

class Camera : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("orthographicSize", &Self::orthographicSize)
        .Add("backgroundColor", &Self::backgroundColor)
        .Add("cullingMask", &Self::cullingMask);
  }

  float orthographicSize = 5.0f;
  Color backgroundColor{0.96f, 0.92f, 0.86f, 1};
  LayerMask cullingMask = LayerMask::Everything();

  // Whether this camera draws an object (its layer is in the culling mask).
  bool Draws(const GameObject& object) const;

  // The first active camera in scene order, or none.
  static Camera* main();

  // Pixel size of the screen the camera draws to. Each runtime starts with the one its
  // options name, and puts the reference screen back when it ends.
  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 pixels);

  float aspect() const;
  Vec2 HalfExtent() const;  // half the visible width and height in world units
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
