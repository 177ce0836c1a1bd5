#pragma once
// Building a piece-placing level (an authoring operation; play never calls it). From one
// picture a piece, Setup makes a spot and a piece of each, under the builder's parent (a
// stage), both sized to the picture; the index of the picture is their Type. RandomPos
// scatters every piece of the scene over randomPosRange about the builder and tilts it a
// little. The builder's templates are objects of the level being built, copied with
// engine::Instantiate; the level tool removes the builder and its templates afterwards.

#include <vector>

#include "engine/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace piecewise {

class MG07_DraggeableItem;
class MG07_DropZone;

class MG07_AutoSetup : public engine::Component {
 public:
  // The tilt RandomPos gives a piece: a whole number of degrees in [-15, 15).
  static constexpr int kLeastTilt = -15;
  static constexpr int kTiltEnd = 15;

  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("DragableItemPrb", &Self::DragableItemPrb)
        .Add("dropzonePrb", &Self::dropzonePrb)
        .Add("forceGround", &Self::forceGround)
        .Add("backGround", &Self::backGround)
        .Add("force", &Self::force)
        .Add("back", &Self::back)
        .Add("listSpr", &Self::listSpr)
        .Add("randomPosRange", &Self::randomPosRange);
  }

  // One spot and one piece a picture, then the two ground pictures at their own size.
  void Setup();
  // Every piece of the scene at a random place within randomPosRange of the builder, at
  // depth 0, tilted by a whole number of degrees in [-15, 15).
  void RandomPos();

  engine::Ref<engine::GameObject> DragableItemPrb;
  engine::Ref<engine::GameObject> dropzonePrb;
  engine::Ref<engine::Image> forceGround;
  engine::Ref<engine::Image> backGround;
  engine::Sprite force;
  engine::Sprite back;
  std::vector<engine::Sprite> listSpr;
  engine::Vec2 randomPosRange{3, 2};

  std::vector<engine::Ref<MG07_DropZone>> listDrops;
  std::vector<engine::Ref<MG07_DraggeableItem>> listItem;
  std::vector<engine::Ref<MG07_DropZone>> listZone;

 private:
  // A copy of the template under the builder's parent, at the world origin, showing the
  // sprite; none (with the reason logged) when there is no template.
  engine::GameObject* Make(const engine::Ref<engine::GameObject>& prefab, const engine::Sprite& sprite,
                           const char* what);
};

}  // namespace piecewise
