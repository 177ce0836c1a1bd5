#pragma once
// The column-matching puzzle. Zones stand in two rows: the top and bottom zone of each
// column are paired by index in `topDropZones` and `bottomDropZones`, and a string (a
// curve) links them. Items, each of a kind, sit one a zone; there are more zones than
// items, so some zones are free. The player drags an item onto a free zone, where it flies
// and stays; let go anywhere else, it flies back. Items never swap.
//
// What wins: every column holds two items of one kind (PARALLEL), and under COLOR_ORDER
// the kinds along the top row also change by exactly one from column to column (the
// kinds are drawn as a ramp of colours, with as many dots as their number). Each
// arrival asks; the win straightens every string so that it hangs evenly.
// A hint takes the first zone holding the wrong kind, parks its item in the first free
// zone, then brings an item of the right kind from wherever it is not at home. While a
// hint moves items they take no input, and the player may fill the emptied zone meanwhile:
// the hint then brings nothing.
//
// Level scene layout (what the level tool writes; one world unit is 100 reference px):
//   "Minigame10"  Minigame10 {topDropZones, bottomDropZones, curveLines, winCheckOrderColor,
//                 autoConfuse, autoConfuseDropzones}
//     "Zone_T<i>", "Zone_B<i>", "Spare_<k>": SpriteRenderer {slot, sortingOrder 1},
//                 BoxCollider2D {isTrigger}, MG10Dropzone {type: the kind of the solution}
//     "Item_<k>": SpriteRenderer {picture, sortingOrder 3}, BoxCollider2D {isTrigger},
//                 Rigidbody2D {Kinematic}, MG10Dragable {type, parent}
//     "String_<i>": LineRenderer {sortingOrder 0}, MG10_CurveLine {point1, point2, point3,
//                 emission}, with the three points as its children "End_Top", "Pull",
//                 "End_Bottom"
// The zones' `childrent` and the items' `parent` are the starting arrangement the tool
// dealt and proved solvable; with autoConfuse the level deals anew at every start.
// The strings' ends follow the items of their column every frame (an item carried away
// pulls its end along until it lands elsewhere).

#include <string>
#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/match_columns/match_rule.h"
#include "game/minigames/match_columns/mg10_curve_line.h"
#include "game/minigames/match_columns/mg10_dragable.h"
#include "game/minigames/match_columns/mg10_dropzone.h"

namespace piecewise {

class Minigame10 : public Minigame {
 public:
  static constexpr float kHintParkSeconds = 0.5f;
  static constexpr float kHintBringSeconds = 1.0f;
  // A deal that comes out already won is dealt again, at most this many times.
  static constexpr int kMostDeals = 64;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("topDropZones", &Self::topDropZones)
        .Add("bottomDropZones", &Self::bottomDropZones)
        .Add("curveLines", &Self::curveLines)
        .Add("autoConfuse", &Self::autoConfuse)
        .Add("autoConfuseDropzones", &Self::autoConfuseDropzones)
        .Add("winCheckOrderColor", &Self::winCheckOrderColor);
  }

  // Every component of the level has woken by now: the lists are taken, the zones and
  // items dealt, and the strings drawn.
  void Start() override;
  // The strings' ends follow the items of their columns.
  void Update() override;

  void CheckWin() override;
  // The shared win steps, then once: the chime, the strings hung evenly, no more touches.
  void OnWin() override;
  void OnHint() override;

  // Deals the items over free zones at random, again until the deal is not already won.
  void ConfuseLevel();
  // Moves the zones among their own places at random; every item goes with its zone.
  void ConfuseDropzones();

  MG10CheckWinType rule() const {
    return winCheckOrderColor ? MG10CheckWinType::COLOR_ORDER : MG10CheckWinType::PARALLEL;
  }
  // The judgement of the arrangement as the zones hold it now.
  MG10Verdict Judge() const;
  // The number of columns the win reads: the pairs both lists hold.
  int Columns() const;
  bool hintUnderWay() const { return !canHint; }
  const std::vector<engine::Ref<MG10Dropzone>>& zones() const { return listDrops; }
  const std::vector<engine::Ref<MG10Dragable>>& items() const { return listDrags; }
  // Puts every string's ends on the items (or free zones) of its column and redraws it.
  void FollowItems();

  std::vector<engine::Ref<MG10Dropzone>> topDropZones;
  std::vector<engine::Ref<MG10Dropzone>> bottomDropZones;
  std::vector<engine::Ref<MG10_CurveLine>> curveLines;  // one a column, by column index
  bool autoConfuse = false;
  bool autoConfuseDropzones = false;
  bool winCheckOrderColor = false;

 private:
  std::string Where() const;
  void TakeStock();
  void CheckLists() const;
  void Hinting();
  void HintFollowUp(engine::Ref<MG10Dropzone> emptied);

  std::vector<engine::Ref<MG10Dropzone>> listDrops;
  std::vector<engine::Ref<MG10Dragable>> listDrags;
  bool isWin = false;
  bool canHint = true;
  bool finished_ = false;  // the win's own finishing touches have run
};

}  // namespace piecewise
