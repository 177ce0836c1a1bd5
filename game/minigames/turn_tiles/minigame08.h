#pragma once
// The turning-tiles puzzle: a square picture is cut into a k x k grid of square tiles, and
// at the start every tile lies turned by a random quarter (90, 180 or 270 degrees). Each tap
// on a tile turns it a further quarter counter-clockwise; a tile that comes to rest upright
// is done and chimes. The level is won when every tile is done or always done (a tile that
// looks the same in any orientation). A hint turns the first tile that is not done upright.
//
// Level scene layout (what the level tool writes; the boot scene's camera has
// orthographicSize 9.6, one world unit is 100 reference pixels):
//   "Minigame08"  at the grid's centre, Minigame08 {spaceBtwTwoItem, itemSize, sprites: the
//                 tiles' pictures row by row from the top, rotationItems: [{"ref": <tile>},
//                 ...] in the same order}
//     children, one per tile, "Tile_<row>_<column>", at their places in the grid, z 0:
//       SpriteRenderer {sprite, size: itemSize x itemSize}, BoxCollider2D {size: the same},
//       MG08RotationItem {spriteRenderer, boxCollider: the tile's own, isAlwayDone and
//       isHalfTurnDone: as the tile's picture looks turned}
//   "Tutorial" (optional)  a hand tapping the first tile, on a canvas of its own that
//                 catches no touch; the controller removes it at the player's first tap on a
//                 tile (a press elsewhere, such as on a dialog's button, leaves it)
// Build it with a tile template (itemPrb) and the sprites set, then GenegrateLevel makes,
// places and sizes the tiles. The tiles take their random turns when the level loads.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/turn_tiles/mg08_rotation_item.h"

namespace piecewise {

class Minigame08 : public Minigame {
 public:
  static constexpr const char* kTutorialName = "Tutorial";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("margin", &Self::margin)
        .Add("spaceBtwTwoItem", &Self::spaceBtwTwoItem)
        .Add("itemSize", &Self::itemSize)
        .Add("sprites", &Self::sprites)
        .Add("itemPrb", &Self::itemPrb)
        .Add("rotationItems", &Self::rotationItems);
  }

  // Reports a grid that could never be won.
  void Start() override;

  // Counts the hint, then turns the first tile that is not done upright.
  void OnHint() override;
  // The shared win steps; no tile turns on after them.
  void OnWin() override;
  // Won when every tile is done or always done; never for an empty or broken grid.
  void CheckWin() override;
  bool IsWin() const;

  // Level building: destroys every tile of the scene, then makes one tile from itemPrb per
  // sprite, row by row, in a k x k grid centred on this object (gaps included). Refused, with
  // a message naming the count, when the sprites do not make a square; answers whether the
  // grid was made.
  bool GenegrateLevel();
  // Level building: the sprites in reverse order.
  void Reverse();

  // A tile was tapped: the how-to-play hand has done its work and goes.
  void PlayerTapped();

  // Tiles in a row of the grid (0 while none are made).
  int GridSide() const;

  float margin = 11.0f;
  float spaceBtwTwoItem = 0.5f;
  float itemSize = 25.0f;
  std::vector<engine::Sprite> sprites;
  engine::Ref<MG08RotationItem> itemPrb;
  std::vector<engine::Ref<MG08RotationItem>> rotationItems;

 private:
  std::string Where() const;
  bool complained_ = false;
  bool tutorialGone_ = false;
};

}  // namespace piecewise
