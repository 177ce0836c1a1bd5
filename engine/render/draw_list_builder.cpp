/*
 * Gathers first and draws second. Visit walks the object tree and fills the entry, mask and screen
 * canvas buffers, then Build sorts them and appends to the draw list, world things through the
 * main camera and screen canvases after them. The walk must finish before anything is appended,
 * since the camera may turn up anywhere in the tree and the sort needs every entry. Masks are
 * stored as indices and become clip windows when something drawn needs them.
 */
#include "engine/render/draw_list_builder.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/rect_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kind.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_layout.h"

namespace engine {

void DrawListBuilder::AddEntry(const Component& c, Kind kind, int order, float z,
                               const Affine2& world, int mask) {
  entries_.push_back({&c, kind, order, z, world, mask});
}

// Clip numbers are one-based, with 0 for no clip, hence the outer - 1 lookup. The recursion ends
// because an outer mask is pushed before the masks below it and so has a smaller index.
std::uint32_t DrawListBuilder::ClipOf(int mask, const Affine2& view, DrawList& out) {
  if (mask < 0) return 0;
  std::uint32_t& clip = clipOfMask_[static_cast<std::size_t>(mask)];
  if (clip != 0) return clip;
  const Mask& m = masks_[static_cast<std::size_t>(mask)];
  Rect window = (view * m.world).BoundsOf(m.rect);
  if (std::uint32_t outer = ClipOf(m.outer, view, out))
    // Inside both masks; nothing shows where they do not meet.
    window = Intersection(window, out.clips[outer - 1]).value_or(Rect{window.x, window.y, 0, 0});
  clip = out.AddClip(window);
  return clip;
}

// inCanvas and mask are passed by value, so what one branch sets never reaches its siblings. Depth
// is a plain sum: a parent at z 2 with a child at local z 3 gives 5.
void DrawListBuilder::Visit(const GameObject& o, const Affine2& parent, float parentZ,
                            bool inCanvas, int mask) {
  Affine2 world = parent * Affine2::LocalOf(o);
  float z = parentZ + o.localPosition().z;
  int childMask = mask;
  for (auto& holder : o.components()) {
    const Component* c = holder.get();
    if (c->IsDestroyed()) continue;
    switch (KindOf(*c)) {
      case ComponentKind::Camera:
        // The main camera: the first on an active object in scene order.
        if (!camera_) camera_ = static_cast<const Camera*>(c);
        break;
      case ComponentKind::SpriteRenderer:
        if (c->enabled())
          AddEntry(*c, Kind::Sprite, static_cast<const SpriteRenderer*>(c)->sortingOrder, z, world,
                   mask);
        break;
      case ComponentKind::LineRenderer:
        if (c->enabled())
          AddEntry(*c, Kind::Line, static_cast<const LineRenderer*>(c)->sortingOrder, z, world,
                   mask);
        break;
      case ComponentKind::Canvas: {
        auto* canvas = static_cast<const Canvas*>(c);
        // Only the outermost enabled canvas is listed. A disabled one leaves inCanvas alone, so an
        // enabled canvas below it can still be listed.
        if (!c->enabled() || inCanvas) break;
        inCanvas = true;
        if (canvas->isScreenSpace())
          screenCanvases_.push_back(canvas);
        else
          AddEntry(*canvas, Kind::WorldCanvas, canvas->sortingOrder, z, world, mask);
        break;
      }
      case ComponentKind::RectMask:
        // The first enabled mask on an object wins; a second would replace it with the same outer
        // mask. The object's own entries use mask, not childMask, and stay unclipped by it.
        if (c->enabled() && childMask == mask) {
          masks_.push_back({world, static_cast<const RectMask*>(c)->rect, mask});
          childMask = static_cast<int>(masks_.size()) - 1;
        }
        break;
      default:
        break;
    }
  }
  for (auto& child : o.children())
    if (!child->IsDestroyed() && child->activeSelf()) Visit(*child, world, z, inCanvas, childMask);
}

void DrawListBuilder::AppendCanvas(const Canvas& canvas, const Camera* drawing, DrawList& out) {
  graphics_.clear();
  CollectCanvasGraphics(canvas, graphics_);
  for (const GraphicEntry& g : graphics_) {
    // An overlay passes no camera, which skips the layer test.
    if (drawing && !drawing->Draws(g.graphic->gameObject())) continue;
    float alpha = g.groups.alpha * g.graphic->fadeAlpha();
    if (alpha > 0) g.graphic->Populate(out, g.toScreen, g.rect, alpha);
  }
}

void DrawListBuilder::Build(const World& world, DrawList& out) {
  out.Clear();
  entries_.clear();
  masks_.clear();
  screenCanvases_.clear();
  camera_ = nullptr;
  for (Scene* s : world.scenes())
    for (auto& root : s->roots())
      if (!root->IsDestroyed() && root->activeSelf()) Visit(*root, Affine2{}, 0, false, -1);

  if (camera_) out.background = camera_->backgroundColor;
  // Farther (larger z) first; stable, so scene order breaks ties.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    // Drawn in this order: order 0 at z 5, order 0 at z 1, order 1 at z 9. Later entries cover
    // earlier ones.
    return a.order != b.order ? a.order < b.order : a.z > b.z;
  });
  if (camera_) {
    Affine2 view = WorldToScreen(*camera_);
    // Zero marks a window not made yet. Numbers kept from the last frame would refer to clips of
    // an old list.
    clipOfMask_.assign(masks_.size(), 0);
    for (const Entry& e : entries_) {
      // World canvases are culled graphic by graphic, like screen-space ones.
      if (e.kind != Kind::WorldCanvas && !camera_->Draws(e.component->gameObject())) continue;
      // Remembers where this entry's items begin, so the clip below touches no earlier ones.
      std::size_t firstItem = out.items.size();
      switch (e.kind) {
        case Kind::Sprite:
          static_cast<const SpriteRenderer*>(e.component)->AppendTo(out, view * e.world);
          break;
        case Kind::Line:
          // The matrices stay separate because a line's points may already be in world space.
          static_cast<const LineRenderer*>(e.component)->AppendTo(out, view, e.world);
          break;
        case Kind::WorldCanvas: {
          auto* canvas = static_cast<const Canvas*>(e.component);
          AppendCanvas(*canvas, canvas->viewingCamera(), out);
          break;
        }
      }
      if (e.mask >= 0 && out.items.size() > firstItem)
        out.ClipFrom(firstItem, ClipOf(e.mask, view, out));
    }
  }
  std::stable_sort(
      screenCanvases_.begin(), screenCanvases_.end(),
      [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* c : screenCanvases_) AppendCanvas(*c, c->renderCamera(), out);
}

void BuildFrame(DrawList& out, Vec2 canvasSize) {
  // Shared by all calls so its buffers survive between frames; calls must not overlap.
  static DrawListBuilder builder;
  out.canvasSize = canvasSize;
  if (!World::HasCurrent()) {
    out.Clear();
    return;
  }
  LayOutUserInterface(World::Current());
  builder.Build(World::Current(), out);
}

}  // namespace engine
