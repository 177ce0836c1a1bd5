#pragma once
// The column-sorting puzzle: items of several kinds stand in columns; the player moves the
// top item of a column onto another column with room. The level is won when every column
// holds one kind only and no two columns hold the same kind (empty columns are fine). A
// confirmed hint gathers the kind of the first ungathered item into the next column in
// turn and deals the other ungathered items anew into the columns after it.
//
// Level scene layout (what the level tool writes; the boot scene's camera has
// orthographicSize 9.6, one world unit is 100 reference pixels):
//   "Minigame04"  Canvas {renderMode WorldSpace}, RectTransform, Minigame04 {autoConfuse}
//     one child per column, in hint order, tag "DropZone":
//       RectTransform, BoxCollider2D {isTrigger, size: width x (spaceY + item height x
//       count), offset so that it covers the slots}, MG04_DropZone {rootTransform: the
//       column itself, spaceY, count, completeImage: its base picture}
//       child 0 "Base": RectTransform, Image (the jar, shelf or tube with its slots);
//                 raycastTarget off, so that presses reach only items
//       children 1..: the items, bottom first: RectTransform {sizeDelta}, Image {sprite},
//                 BoxCollider2D {size: the rectangle}, Rigidbody2D {bodyType Kinematic},
//                 MG04_DraggeableItem {type}
//   on the first level, "Tutorial": the hand sliding the first item of a shortest way onto
//   its column (Minigame01_Tutorial, told never to count presses away), set as `tutorial`;
//   it goes once the player has moved an item onto another column, or a hint has dealt
//   the board anew.
// Scene order of the columns is the order in which hints fill them. A level is sound when
// the slots hold every item, no kind has more items than the capacity of the column a hint
// fills with it, and after each hint the later columns hold the ungathered items; the deal
// and the hint still end on a level that is not, with an error in the log.

#include <map>
#include <string>
#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/column_sort/mg04_draggeable_item.h"
#include "game/minigames/column_sort/mg04_drop_zone.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"

namespace piecewise {

class Minigame04 : public Minigame {
 public:
  static inline const std::string kHintQuestion = "Use a hint to sort one of the columns?";
  // Deals drawn at most at the start until one is not already sorted.
  static constexpr int kMostDeals = 50;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("ListDropZone", &Self::ListDropZone)
        .Add("ListDragItems", &Self::ListDragItems)
        .Add("autoConfuse", &Self::autoConfuse)
        .Add("hintIndex", &Self::hintIndex)
        .Add("tutorial", &Self::tutorial);
  }

  // Deals the items when the level asks for it, and takes stock of columns and items.
  void Awake() override;
  void Start() override;

  // Deals every item at random into the columns, none beyond a column's capacity.
  void Confuse();
  // The deal at start: Confuse, again while the board comes out sorted (at most kMostDeals
  // times), then the controller takes stock.
  void Deal();
  bool IsWin() const;
  // The hint proper, once the player has said yes.
  void Hinting();

  // Counts the hint, then asks the player to confirm it.
  void OnHint() override;
  // The shared win steps, then no item reacts to drags any more.
  void OnWin() override;
  void CheckWin() override;
  // An item has landed on another column: the lesson is learnt, the hand goes.
  void PlayerMoved();

  // Every column / item of the scene, in scene order.
  std::vector<MG04_DropZone*> SceneColumns() const;
  std::vector<MG04_DraggeableItem*> SceneItems() const;

  std::vector<engine::Ref<MG04_DropZone>> ListDropZone;
  std::vector<engine::Ref<MG04_DraggeableItem>> ListDragItems;
  bool autoConfuse = true;
  int hintIndex = 0;
  engine::Ref<Minigame01_Tutorial> tutorial;

 private:
  std::string Where() const;
  void TakeStock();
  void TakeTutorialAway();
  void Gather(MG04_DraggeableItem& item, MG04_DropZone& column);
  void PutBackInOrder(const std::vector<MG04_DropZone*>& columns);
  MG04_DropZone* DrawColumnWithRoom(const std::vector<MG04_DropZone*>& columns, int from);

  // The column each hint filled, by kind.
  std::map<int, int> kindColumn_;
};

}  // namespace piecewise
