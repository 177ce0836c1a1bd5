/*
 * Works out which camera a canvas is seen through, how large its unit is on screen, and the maps
 * from elements to screen pixels. The scale factor feeds the size, the placement and the screen
 * map of a root screen-space canvas, so the three agree. Camera, scaler and screen are asked anew
 * on each call; the one lasting effect is the transform that SyncTransform writes.
 */
#include "engine/ui/canvas.h"

#include "engine/render/view.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/component_kind.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas)

Camera* Canvas::renderCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* cam = worldCamera.get();
  // An inactive camera counts as none, so SyncTransform then places the canvas as an overlay.
  return cam && cam->gameObject().activeInHierarchy() ? cam : nullptr;
}

Camera* Canvas::viewingCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (renderMode == RenderMode::ScreenSpaceCamera) return renderCamera();
  Camera* cam = worldCamera.get();
  return cam ? cam : Camera::main();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = FirstOfKind<Canvas>(*o, ComponentKind::Canvas); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // No early exit: the last hit on the way up is the topmost enabled canvas.
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = FirstOfKind<Canvas>(*o, ComponentKind::Canvas); c && c->enabled()) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return 1.0f;
  auto* scaler = gameObject().GetComponent<CanvasScaler>();
  return scaler ? scaler->ScaleFactor(Camera::ScreenSize()) : 1.0f;
}

Vec2 Canvas::size() const {
  if (isScreenSpace()) return Camera::ScreenSize() / scaleFactor();
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->sizeDelta() : Vec2{};
}

void Canvas::SyncTransform() {
  if (!isScreenSpace() || !isRootCanvas()) return;
  GameObject& o = gameObject();
  float k = scaleFactor();
  if (Camera* cam = renderCamera()) {
    Vec3 c = cam->gameObject().position();
    o.SetPosition({c.x, c.y, c.z + planeDistance});
    // Cancels the camera's own magnification: a factor of 2 at 100 pixels per unit gives a world
    // scale of 0.02.
    k /= PixelsPerUnit(*cam);
  } else {
    Vec2 half = Camera::ScreenSize() * 0.5f;
    o.SetPosition({half.x, half.y, 0});
  }
  o.SetRotation(0);
  // The parent's scale multiplies the local one, so it is divided out here; a zero parent scale
  // leaves k as it is.
  Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3{1, 1, 1};
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  o.SetLocalScale({div(k, parentScale.x), div(k, parentScale.y), 1});
}

Affine2 Canvas::WorldToScreen() const {
  Camera* cam = viewingCamera();
  return cam ? engine::WorldToScreen(*cam) : Affine2{};
}

Affine2 Canvas::CanvasToScreen() const {
  if (isScreenSpace() && isRootCanvas())
    return Affine2::Translation(Camera::ScreenSize() * 0.5f) *
           Affine2::Scale({scaleFactor(), scaleFactor()});
  return WorldToScreen() * Affine2::WorldOf(gameObject());
}

Affine2 Canvas::ElementToScreen(const GameObject& element) const {
  Affine2 below;
  // Each ancestor's map goes on the left, so the element's own applies first. The walk stops short
  // of the canvas object, whose transform CanvasToScreen accounts for.
  for (const GameObject* o = &element; o && o != &gameObject(); o = o->parent())
    below = Affine2::LocalOf(*o) * below;
  return CanvasToScreen() * below;
}

}  // namespace engine
