#pragma once
// The torn-paper puzzle: a picture cut into paper pieces lies scattered over the play
// area, and the player drags each piece back into its place. The level is won when every
// piece is placed; a hint places the next loose piece of ListTarget.
//
// Level scene layout (what the level tool writes; the camera is the boot scene's, with
// orthographicSize 9.6, so one world unit is 100 reference pixels):
//   "Minigame01"  Minigame01 {ListTarget: [{"ref": <piece>}, ...] in hint order,
//                 ClampVecBottom, ClampVecTop, HightLightList: [{"ref": <decoration>}, ...]}
//   "ClampBot", "ClampTop"  empty objects at the lower-left and upper-right corners of the
//                 drag area, read by InitClampVector
//   one object per piece, at its scattered pose, z 0, scale 1, in this component order:
//     SpriteRenderer {sprite: the piece's picture, sortingOrder: its own in the stack}
//     PolygonCollider2D {points: its outline} or BoxCollider2D {size}; no Rigidbody2D
//     Animator {controller: "paper_piece"}
//     DrageableObject_01 {InitPos, InitRotation (z degrees), animTouch and sprRenderer:
//                 {"ref": <the piece itself>}, distanceCheck: the snap radius, 1 at this
//                 camera}
//     child "Shadow", local position [0, 0, 0.01] (drawn just behind the piece):
//       SpriteRenderer {sprite: "ui/shadow", color [0, 0, 0, 0], sortingOrder: the
//       piece's, drawMode "sliced", size: the piece's size plus a margin for the soft
//       edge}; the animator fades it in and out and moves it a little off the piece
//   Sorting orders of the pieces below Minigame01::kSolvedSortingOrder, so that the
//   solved picture comes on top of everything else in the level.
//   "Tutorial" (optional)  Minigame01_Tutorial {countTouchDestroy: 1} with its sprites and
//                 no collider, so that it never catches a press meant for a piece
// Build it with the pieces in their solved places, call SaveSlotPoints and
// InitClampVector, then scatter the pieces and save the scene.

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/torn_paper/drageable_object_01.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace piecewise {

class Minigame01 : public Minigame {
 public:
  // Where pieces and highlights go when the puzzle is solved: above everything of the play.
  static constexpr int kSolvedSortingOrder = 10;
  static constexpr const char* kClampBottomName = "ClampBot";
  static constexpr const char* kClampTopName = "ClampTop";

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListTarget", &Self::ListTarget)
        .Add("ClampVecBottom", &Self::ClampVecBottom)
        .Add("ClampVecTop", &Self::ClampVecTop)
        .Add("HightLightList", &Self::HightLightList);
  }

  // Reports authored data that would spoil the level.
  void Start() override;

  // Counts the hint, then places the first loose piece in ListTarget order.
  void OnHint() override;
  // The shared win steps, then pieces and highlights go on top.
  void OnWin() override;
  void CheckWin() override;
  // Every piece of ListTarget is placed (true for an empty list).
  bool IsWin() const;

  // Keeps a dragged piece's position inside the rectangle from ClampVecBottom to ClampVecTop.
  engine::Vec2 ClampToDragArea(engine::Vec2 at) const;

  // Level building, with the pieces lying in their solved places: ListTarget becomes every
  // piece of this scene in scene order, and each piece records its right pose.
  void SaveSlotPoints();
  // Level building: the drag area's corners from the objects "ClampBot" and "ClampTop" of
  // this scene. False, with a message, when one is missing (the corners stay as they were).
  bool InitClampVector();

  std::vector<engine::Ref<DrageableObject_01>> ListTarget;
  engine::Vec2 ClampVecBottom{-5, -5};
  engine::Vec2 ClampVecTop{5, 5};
  std::vector<engine::Ref<engine::SpriteRenderer>> HightLightList;

 private:
  engine::GameObject* FindInScene(const char* name) const;
  std::string Where() const;
};

}  // namespace piecewise
