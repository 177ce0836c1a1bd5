/*
 * Builds a turning-tiles level as live objects in a runtime of its own and saves them as the
 * level's file. The controller gets its sizes, sprites and template first, because laying out the
 * grid draws on them. Each tile it made is then matched with its picture, marked with how that
 * picture looks turned, and set upright. The template is gone before anything is saved.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/turn_tiles/scene.h"

#include <cmath>
#include <memory>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/turn_tiles/minigame08.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"
#include "tools/levels/turn_tiles/art.h"

namespace piecewise::levels {
namespace {

// The template every tile is copied from; it is not part of the saved level.
MG08RotationItem& MakeTileTemplate() {
  engine::GameObject& o = engine::World::Current().CreateObject("TileTemplate");
  o.SetActive(false);
  auto* renderer = o.AddComponent<engine::SpriteRenderer>();
  auto* collider = o.AddComponent<engine::BoxCollider2D>();
  auto* tile = o.AddComponent<MG08RotationItem>();
  tile->spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
  tile->boxCollider = engine::Ref<engine::BoxCollider2D>(collider);
  return *tile;
}

}  // namespace

LevelScene ComposeTurnTilesScene(const LevelRecipe& recipe, const LevelArt& art) {
  const TurnTilesRecipe& r = recipe.as<TurnTilesRecipe>();
  LevelScene out;
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  engine::GameObject& root = world.CreateObject("Minigame08");
  root.SetPosition({kGridCentre.x, kGridCentre.y, 0});
  auto* controller = root.AddComponent<Minigame08>();
  // Whole pixels first, then world units: 3 tiles a side give 840 / 3 = 280 pixels, the same size
  // MakeTurnTilesArt works out.
  controller->itemSize = static_cast<float>(kCardPixels / r.tiles) / kPixelsPerUnit;
  controller->spaceBtwTwoItem = kTileGap;
  for (const PieceArt& tile : art.pieces) controller->sprites.push_back(PlannedSprite(tile));
  MG08RotationItem& prototype = MakeTileTemplate();
  controller->itemPrb = engine::Ref<MG08RotationItem>(&prototype);

  // The loop below pairs rotationItems[k] with art.pieces[k], so a grid of any other size has to
  // stop here.
  if (!controller->GenegrateLevel() || controller->rotationItems.size() != art.pieces.size()) {
    out.error = recipe.file + ": tiles: the controller could not lay out a grid of " +
                std::to_string(art.pieces.size()) + " tiles";
    return out;
  }
  // Destroyed only once the tiles are made from it; the reference is cleared too, so that the
  // saved controller does not point at a destroyed object.
  world.Destroy(prototype.gameObject(), true);
  controller->itemPrb = nullptr;
  for (std::size_t k = 0; k < art.pieces.size(); ++k) {
    const TileLooks looks = JudgeTileLooks(art.pieces[k].image);
    MG08RotationItem& tile = *controller->rotationItems[k];
    tile.isAlwayDone = looks.alwaysDone;
    tile.isHalfTurnDone = looks.halfTurnDone;
    // Saved upright: the turns are taken when the level loads.
    tile.gameObject().SetRotation(0);
    tile.InitRotation = 0;
  }
  std::vector<engine::GameObject*> roots{&root};
  if (r.tutorial) {
    // The hand taps the first tile the player has to turn.
    for (const auto& tile : controller->rotationItems)
      if (!tile->isAlwayDone) {
        roots.push_back(&AddTapTutorialOverlay(tile->gameObject().position().xy()));
        break;
      }
  }
  // The objects belong to the local runtime, so they must be saved before this function returns.
  out.file = engine::SaveObjects(roots);
  return out;
}

}  // namespace piecewise::levels
