#include "engine/render/camera.h"

#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
Vec2 g_screen{1080, 1920};

// The object and each of its ancestors active and not destroyed: what a search of the
// active tree would have passed through to reach it.
bool ActiveAlongTheWay(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (!o->activeSelf() || o->IsDestroyed()) return false;
  return true;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  // Asked several times a frame (input, layout, drawing). Every camera of the world, active
  // or not, is listed in scene order again only when objects or components come or go; an
  // object's active flag does not change the list, so it is asked here each time.
  struct Cameras {
    const World* world = nullptr;
    std::uint64_t version = 0;
    std::vector<Camera*> inSceneOrder;
  };
  static Cameras cameras;
  const World& world = World::Current();
  if (const std::uint64_t version = SceneStructureVersion();
      cameras.world != &world || cameras.version != version) {
    cameras.inSceneOrder = world.FindObjectsOfType<Camera>(true);
    cameras.world = &world;
    cameras.version = version;
  }
  for (Camera* camera : cameras.inSceneOrder)
    if (!camera->IsDestroyed() && ActiveAlongTheWay(camera->gameObject())) return camera;
  return nullptr;
}

bool Camera::Draws(const GameObject& object) const {
  return cullingMask.Contains(object.layer());
}

Vec2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(Vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) g_screen = pixels;
}

float Camera::aspect() const { return g_screen.x / g_screen.y; }

Vec2 Camera::HalfExtent() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 half = HalfExtent();
  Vec3 c = gameObject().position();
  float wx = c.x + (screen.x / g_screen.x * 2.0f - 1.0f) * half.x;
  float wy = c.y + (screen.y / g_screen.y * 2.0f - 1.0f) * half.y;
  return {wx, wy, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 half = HalfExtent();
  Vec3 c = gameObject().position();
  float sx = ((world.x - c.x) / half.x + 1.0f) * 0.5f * g_screen.x;
  float sy = ((world.y - c.y) / half.y + 1.0f) * 0.5f * g_screen.y;
  return {sx, sy, world.z};
}

}  // namespace engine
