#pragma once
// The turn-upright puzzle: round parts of a picture lie turned away from upright, and the
// player turns each back by circling the pointer around it. A part let go within 30 degrees
// of upright settles upright on its own and is complete; the level is won when every part
// is. A hint turns the first unfinished part of ListMG05Item upright.
//
// Level scene layout (what the level tool writes; the boot scene's camera has
// orthographicSize 9.6, one world unit is 100 reference pixels):
//   "Minigame05"  Minigame05
//   "Board"       SpriteRenderer of the board the parts lie on (sorting order 0)
//   "Preview"     SpriteRenderer of the whole picture, small, above the board
//   one object per part, in hint order, at its place on the board, z 0, turned by its
//   start rotation (never within 30 degrees of upright):
//     BoxCollider2D {size: the image's sprite rectangle}, MG05_RotateItem {fric}
//     child "Image": SpriteRenderer {sprite: the part's picture, sortingOrder 2}
//   fixed parts (picture without a turn worth making) are plain sprites on the board
//   "Tutorial" (optional)  MG05_Tutorial: a hand circling the first part
// Every MG05_RotateItem of the scene is a part, in scene order.

#include <string>
#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/turn_upright/mg05_rotate_item.h"

namespace piecewise {

class Minigame05 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListMG05Item", &Self::ListMG05Item).Add("isWin", &Self::isWin);
  }

  // Takes every part of the scene, in scene order.
  void Awake() override;
  void Start() override;

  // Counts the hint, then turns the first unfinished part upright.
  void OnHint() override;
  void OnWin() override;
  // Wins once, when every part is complete.
  void CheckWin() override;
  // Every part of ListMG05Item is complete (true for an empty list).
  bool IsWin() const;

  // Every MG05_RotateItem of this controller's scene, in scene order.
  std::vector<MG05_RotateItem*> SceneParts() const;
  // The player turned a part for the first time: the how-to hand has done its job.
  void PartTurned();

  std::vector<engine::Ref<MG05_RotateItem>> ListMG05Item;
  bool isWin = false;

 private:
  std::string Where() const;
  bool tutorialGone_ = false;
};

}  // namespace piecewise
