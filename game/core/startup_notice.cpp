/*
 * Builds the notice from UI objects in code, so it needs a current world but no scene of its own.
 * A root canvas laid out for a 1080 x 1920 screen holds two children, an opaque backdrop and the
 * text, both stretched over it by the same helper.
 */
#include "game/core/startup_notice.h"

#include <limits>

#include "engine/render/text_anchor.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace piecewise {
namespace {

constexpr engine::Vec2 kReferenceCanvas{1080, 1920};
constexpr float kMargin = 80;

// A child that fills its parent, less a margin on every side.
engine::GameObject& Filling(engine::GameObject& parent, const char* name, float margin) {
  engine::GameObject& child = engine::World::Current().CreateObject(name, &parent);
  auto* rect = child.AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // With the anchors on the parent's corners, the size delta is added to the parent's size: a
  // margin of 80 gives -160, so a parent 1080 wide leaves a child 920 wide.
  rect->SetSizeDelta({-2 * margin, -2 * margin});
  rect->SetAnchoredPosition({0, 0});
  return child;
}

}  // namespace

engine::GameObject& ShowStartupNotice(const std::string& text) {
  engine::World& world = engine::World::Current();
  engine::GameObject& root = world.CreateObject("StartupNotice");
  root.AddComponent<engine::RectTransform>();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = std::numeric_limits<short>::max();
  auto* scaler = root.AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = kReferenceCanvas;
  scaler->matchWidthOrHeight = 0.5f;

  auto* backdrop = Filling(root, "Backdrop", 0).AddComponent<engine::Image>();
  backdrop->color = {0.12f, 0.12f, 0.16f, 1};

  auto* message = Filling(root, "Message", kMargin).AddComponent<engine::Text>();
  message->text = text;
  message->fontSize = 44;
  message->alignment = engine::TextAnchor::MiddleCenter;
  message->color = {1, 1, 1, 1};
  message->raycastTarget = false;

  // The mark goes on the root, and both children hang under it.
  world.MarkSurviveSceneLoads(root);
  return root;
}

}  // namespace piecewise
