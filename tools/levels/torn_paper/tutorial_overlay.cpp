#include "tools/levels/torn_paper/tutorial_overlay.h"

#include <limits>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "game/util/vector2_reflection_tween.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr const char* kHandSprite = "ui/icon_hand";
constexpr float kHandPixels = 150;
// The fingertip of the pointing hand, as a share of the image from its lower-left corner:
// the hand's position is where the finger touches.
constexpr engine::Vec2 kFingertip{0.42f, 0.96f};

engine::Vec2 ToCanvas(engine::Vec2 world) {
  return world * kPixelsPerUnit;
}

engine::GameObject& MakeHand(engine::GameObject& overlay, engine::Vec2 from, engine::Vec2 to,
                             float seconds = kTutorialSlideSeconds, float delay = 0.3f) {
  engine::GameObject& hand = engine::World::Current().CreateObject("Hand", &overlay);
  auto* rect = hand.AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot(kFingertip);
  rect->SetSizeDelta({kHandPixels, kHandPixels});
  rect->SetAnchoredPosition(ToCanvas(from));
  auto* image = hand.AddComponent<engine::Image>();
  image->sprite = engine::Sprite::Find(kHandSprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* slide = hand.AddComponent<Vector2ReflectionTween>();
  slide->valueVector2 = ReflectedMember<engine::Vec2>(*rect, "anchoredPosition");
  slide->fromValue = ToCanvas(from);
  slide->toValue = ToCanvas(to);
  slide->duration = seconds;
  slide->delay = delay;
  slide->ease = engine::Ease::InOutSine;
  slide->loops = -1;
  return hand;
}

engine::GameObject& MakeOverlay(int countTouchDestroy) {
  engine::GameObject& overlay = engine::World::Current().CreateObject("Tutorial");
  overlay.AddComponent<Minigame01_Tutorial>()->countTouchDestroy = countTouchDestroy;
  auto* rect = overlay.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({1080, 1920});
  auto* canvas = overlay.AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  canvas->sortingOrder = kTutorialSortingOrder;
  // A new canvas places itself as a screen canvas would until it is told it lives in the
  // world; this one stands at the origin, where the camera looks.
  rect->SetAnchoredPosition({0, 0});
  overlay.SetLocalPosition({0, 0, 0});
  // Canvas units are sprite pixels: the overlay is laid out like the reference screen.
  overlay.SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});
  return overlay;
}

}  // namespace

engine::GameObject& AddTutorialOverlay(engine::Vec2 from, engine::Vec2 to) {
  engine::GameObject& overlay = MakeOverlay(1);
  MakeHand(overlay, from, to);
  return overlay;
}

engine::GameObject& AddTapTutorialOverlay(engine::Vec2 at) {
  // The presses it counts never take it away: the level's controller removes it at the
  // first tap on a tile, the move it shows (a press on a dialog's button leaves it).
  engine::GameObject& overlay = MakeOverlay(std::numeric_limits<int>::max());
  // From a little below and to the right the finger comes down on the point, again and again.
  MakeHand(overlay, at + engine::Vec2{0.3f, -0.4f}, at, kTutorialTapSeconds, 0.2f);
  return overlay;
}

}  // namespace piecewise::levels
