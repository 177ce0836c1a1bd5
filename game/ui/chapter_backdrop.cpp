/*
 * Keeps one sprite stretched over the main camera's view and swaps it when the level manager's
 * chapter changes. Awake makes sure there is a renderer; LateUpdate then picks the sprite, places
 * it and scales it each frame, so camera moves and window changes are followed.
 */
#include "game/ui/chapter_backdrop.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/levels/level_manager.h"
#include "game/ui/screen_access.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(ChapterBackdrop)

void ChapterBackdrop::Awake() {
  if (!gameObject().GetComponent<engine::SpriteRenderer>())
    gameObject().AddComponent<engine::SpriteRenderer>();
  if (chapterBackdrops.empty())
    engine::Log::Warning("ChapterBackdrop: no backdrops are set; the camera's colour shows");
}

void ChapterBackdrop::LateUpdate() {
  auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
  const engine::Camera* camera = engine::Camera::main();
  if (!renderer || !camera || chapterBackdrops.empty()) return;

  const LevelManager* levels = Levels();
  const int chapter = levels ? std::max(levels->chapter, 1) : 1;
  // shown_ starts at 0 and chapter is at least 1, so the first pass always sets a sprite.
  if (chapter != shown_) {
    shown_ = chapter;
    // With three backdrops, chapter 2 takes index 1 and chapter 5 is held at index 2.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(chapter) - 1, chapterBackdrops.size() - 1);
    renderer->sprite = chapterBackdrops[index];
    renderer->sortingOrder = sortingOrder;
  }
  const engine::Vec2 spriteSize = renderer->sprite.worldSize();
  // Guards the divisions below against a sprite without a size.
  if (spriteSize.x <= 0 || spriteSize.y <= 0) return;
  // Stretched over the view; centred on the camera, so the sprite's pivot is its centre.
  const float viewHeight = camera->orthographicSize * 2;
  // With orthographicSize 5 and aspect 0.5 the view is 5 by 10, so a 2 by 5 sprite is scaled by
  // 2.5 and 2.
  const float viewWidth = viewHeight * camera->aspect();
  const engine::Vec3 eye = camera->gameObject().position();
  gameObject().SetPosition({eye.x, eye.y, 0});
  gameObject().SetLocalScale({viewWidth / spriteSize.x, viewHeight / spriteSize.y, 1});
}

}  // namespace piecewise
