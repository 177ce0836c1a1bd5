#pragma once
// The root of a user interface. A screen-space canvas covers the screen: with a render
// camera it stands in front of that camera so that its elements have world positions that
// line up with what the camera shows (colliders on UI elements work); without one it is an
// overlay whose world units are screen pixels. Screen-space canvases are drawn after every
// sprite, by sortingOrder. A world-space canvas is placed by its own transform and sorted
// with the sprites by its sortingOrder.

#include "engine/math.h"
#include "engine/render/affine.h"
#include "engine/render/camera.h"
#include "engine/render/named_enum_codec.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class GameObject;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<RenderMode> {
  static constexpr std::array<std::pair<RenderMode, const char*>, 3> kTable{
      {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
       {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
       {RenderMode::WorldSpace, "WorldSpace"}}};
};
template <>
struct FieldCodec<RenderMode> : NamedEnumCodec<RenderMode> {};

class Canvas : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("renderMode", &Self::renderMode)
        .Add("worldCamera", &Self::worldCamera)
        .Add("sortingOrder", &Self::sortingOrder)
        .Add("planeDistance", &Self::planeDistance);
  }

  RenderMode renderMode = RenderMode::ScreenSpaceCamera;
  Ref<Camera> worldCamera;  // the render camera
  int sortingOrder = 0;
  float planeDistance = 100;  // how far in front of the render camera

  // Placed on creation; afterwards the layout pass keeps it in front of its camera.
  void Awake() override { SyncTransform(); }

  // The render camera in use: none for an overlay (or a camera canvas without a camera).
  Camera* renderCamera() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // No enabled canvas above this one. Nested canvases draw as part of their root.
  bool isRootCanvas() const;
  Canvas* rootCanvas();

  // Screen pixels per canvas unit (the canvas scaler's, 1 without one).
  float scaleFactor() const;
  // Size in canvas units: the screen over the scale factor for a screen-space canvas; its
  // rect transform's size in world space.
  Vec2 size() const;
  // Puts a screen-space canvas where it covers the screen. Nothing for world space.
  void SyncTransform();
  // World units to screen pixels for this canvas's elements (identity for an overlay).
  Affine2 WorldToScreen() const;
  // The canvas object's own units to screen pixels. For a screen-space canvas this follows
  // from the screen and the scaler alone, so it holds even before the canvas object has
  // been put in front of its camera.
  Affine2 CanvasToScreen() const;
  // An element's local units to screen pixels (the element must be under this canvas).
  Affine2 ElementToScreen(const GameObject& element) const;
  // The camera that shows a world-space canvas or a camera canvas, if any.
  Camera* viewingCamera() const;
};

}  // namespace engine
