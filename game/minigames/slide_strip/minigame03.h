#pragma once
// The sliding-strip puzzle: a picture cut into bands, each band a strip of repeated copies
// sliding sideways behind its own frame. The player slides every strip until the picture
// shows whole; a strip let go close enough glides into place. The level is won when every
// cover is done. A hint glides the first cover that is neither done nor already gliding.
//
// Level scene layout (what the level tool writes; the boot scene's camera shows 100
// reference pixels a world unit):
//   "Minigame03"  Minigame03 {}: listCoverDrag is refilled at creation with every
//                 CoverDragable of the scene, in scene order (top band first)
//   one frame object per band (see cover_dragable.h), at scale 1
//   "Preview" (optional)  the finished picture, small, above the frames
//   "Tutorial" (optional)  the hand showing the first drag, named by `tutorial`; it goes
//                 at the first press on a strip (a press elsewhere, on a dialog, leaves it)

#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/slide_strip/cover_dragable.h"

namespace piecewise {

class Minigame03 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("listCoverDrag", &Self::listCoverDrag).Add("tutorial", &Self::tutorial);
  }

  // Every CoverDragable of the scene, in scene order.
  void Awake() override;
  void Start() override;

  // Counts the hint, then glides the first cover that is not done or taken.
  void OnHint() override;
  void OnWin() override;
  void CheckWin() override;
  // Every cover is done (true for none).
  bool IsWin() const;

  // The player pressed a strip: the how-to hand has done its job and goes.
  void PlayerMoved();

  std::vector<engine::Ref<CoverDragable>> listCoverDrag;
  // The hand that shows the first drag (first level only); none elsewhere.
  engine::Ref<engine::GameObject> tutorial;

 private:
  void Collect();
};

}  // namespace piecewise
