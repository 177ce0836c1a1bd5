#pragma once
// The scrolling-texture puzzle: a picture cut into bands, each band a cover whose texture
// repeats sideways and has been scrolled off its place. The player drags each band until
// the picture joins up; the level is won when every cover is done. A hint scrolls the
// first cover that is neither done nor already scrolling into place.
//
// Level scene layout (what the level tool writes; one world unit is 100 reference pixels):
//   "Minigame03_2"  Canvas {renderMode WorldSpace}, RectTransform 10.8 x 19.2, Minigame03_2
//     "Frame": RectTransform, Image (the card the bands lie on), raycastTarget off
//     one child per cover, top band first (the order hints take them):
//       RectTransform {sizeDelta: the band, world units}, RawImage {texture: the band's
//       repeating picture, uvRect (startX, 0, 1, 1)}, raycastTarget off so that presses
//       reach the collider; BoxCollider2D {size: the band}; CoverDrag2
//   on the first level, "Tutorial": the hand sliding along the top band (Minigame01_Tutorial,
//   told never to count presses away: it goes at the first scroll), set as `tutorial`

#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/scroll_texture/cover_drag2.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"

namespace piecewise {

class Minigame03_2 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("listCovers", &Self::listCovers).Add("tutorial", &Self::tutorial);
  }

  // Takes every cover of the scene, in scene order.
  void Awake() override;

  // Counts the hint, then scrolls the first cover not yet done or on its way.
  void OnHint() override;
  void OnWin() override;
  // Wins once every cover is done.
  void CheckWin() override;
  // The player scrolled a cover: the how-to-play hand, if the level has one, has done its
  // job and goes.
  void PlayerScrolled();

  std::vector<engine::Ref<CoverDrag2>> listCovers;
  // The first level's hand that shows the drag; none in the others.
  engine::Ref<Minigame01_Tutorial> tutorial;
};

}  // namespace piecewise
