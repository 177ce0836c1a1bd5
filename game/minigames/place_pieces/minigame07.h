#pragma once
// The piece-placing puzzle. Pieces lie scattered and tilted below a board of spots; every
// piece has one spot of its own Type, marked with its silhouette. The player presses a
// piece (it tilts to its spot's angle and lifts), drags it, and lets go: close enough to
// its own spot it snaps in, straightens and stays there for good; anywhere else it stays
// where it was let go, or, with backToInitPos, glides back to where it started when it
// was dropped below that. The level is won when every piece of every stage is placed. A
// hint flies the first piece still loose, in stage and list order, to its spot.
//
// Level scene layout (what the level tool writes; the boot scene's camera shows 10.8 x 19.2
// world units, and the puzzle's canvas is laid out in reference pixels, scaled 0.01):
//   "Minigame07"  Canvas {WorldSpace}, RectTransform {1080 x 1920}, scale 0.01, Minigame07
//     "BackGround"  RectTransform, Image {the board behind the spots}, catches no touch
//                 (and "BackGround_2", the board of a second stage, below the first)
//     "ForceGround" RectTransform, Image {the tray the pieces are scattered on}, no touch
//     one child per board "Stage_<n>": RectTransform, MG07_Stage; its spots' Types are 0 to
//                 n - 1, matched only within the stage
//       spots first "Spot_<k>": RectTransform {sized by Resize}, Image {the piece's
//                 silhouette, catches no touch}, tag "DropZone", BoxCollider2D {isTrigger,
//                 sized by ResetCollider}, MG07_DropZone {Type}
//       then pieces "Piece_<k>": RectTransform, Image {the picture}, BoxCollider2D
//                 {isTrigger}, Rigidbody2D {Kinematic}, MG07_DraggeableItem {Type, rot,
//                 DistanceCheck, backToInitPos}, scattered and tilted
//   "ObjectSelector" (optional) BoxCollider2D {isTrigger, the whole play area} nearer the
//                 camera than the canvas: a press beside a piece grabs the nearest one.
//
// Authoring operations, run by the level tool: MG07_AutoSetup::Setup makes the spots and
// pieces from its pictures (Resize, ResetCollider), RandomPos scatters and tilts the
// pieces, and each piece's SaveRightRotation records the angle of its spot.

#include <string>
#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/place_pieces/mg07_draggeable_item.h"
#include "game/minigames/place_pieces/mg07_drop_zone.h"
#include "game/minigames/place_pieces/mg07_stage.h"

namespace piecewise {

class Minigame07 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListStage", &Self::ListStage);
  }

  void Start() override;

  // The stages: kept when authored, else every direct child that carries one.
  void LoadItem();
  // Every stage of ListStage complete.
  bool IsWin() const;
  // Declares the win once, when every stage is complete.
  void CheckWin() override;
  // The shared win steps, the jingle asked for once more, then no piece takes touches.
  void OnWin() override;
  // Counts the hint, then flies the first loose piece that has a free spot to it.
  void OnHint() override;

  bool declaredWin() const { return isWin; }

  std::vector<engine::Ref<MG07_Stage>> ListStage;

 private:
  std::string Where() const;
  bool isWin = false;
};

}  // namespace piecewise
