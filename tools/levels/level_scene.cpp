/*
 * Lays out the parts of a level that use the engine's user-interface components. LevelCanvas makes
 * the root, StillPicture hangs pictures under it or under another parent, and both get their rect
 * transform through Rect. The references returned point at objects held by the world passed in, so
 * they must not outlive it.
 */
#include "tools/levels/level_scene.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tools/levels/level_art.h"

namespace piecewise::levels {

engine::RectTransform& Rect(engine::GameObject& o, engine::Vec2 size, engine::Vec2 pivot) {
  auto* rect = o.AddComponent<engine::RectTransform>();
  rect->SetPivot(pivot);
  rect->SetSizeDelta(size);
  return *rect;
}

engine::GameObject& LevelCanvas(engine::World& world, const std::string& name) {
  engine::GameObject& root = world.CreateObject(name);
  root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  Rect(root, {10.8f, 19.2f});
  return root;
}

engine::Image& StillPicture(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const PieceArt& art) {
  engine::GameObject& o = world.CreateObject(name, &parent);
  Rect(o, art.size);
  o.SetPosition({art.solved.x, art.solved.y, 0});
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = PlannedSprite(art);
  image->raycastTarget = false;
  return *image;
}

}  // namespace piecewise::levels
