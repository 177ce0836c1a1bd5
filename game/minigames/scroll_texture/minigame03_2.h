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

#include <vector>

#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "game/minigames/contract/minigame.h"
#include "game/minigames/scroll_texture/cover_drag2.h"

namespace piecewise {

class Minigame03_2 : public Minigame {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    Minigame::Reflect(f);
    f.Add("listCovers", &Self::listCovers);
  }

  // Takes every cover of the scene, in scene order.
  void Awake() override;

  // Counts the hint, then scrolls the first cover not yet done or on its way.
  void OnHint() override;
  void OnWin() override;
  // Wins once every cover is done.
  void CheckWin() override;

  std::vector<engine::Ref<CoverDrag2>> listCovers;
};

}  // namespace piecewise
