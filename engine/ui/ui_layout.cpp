#include "engine/ui/ui_layout.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/structure_version.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_kind.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// An object of the tree with the two components that lay it out, and its parent's place in
// the list (-1 for a root).
struct LayoutNode {
  GameObject* object;
  Canvas* canvas;
  RectTransform* rect;
  int parent;
};

// Every live object of a world, parents before children in scene order, as the tree stood at
// a structure version: laying out is a walk down this list, which is made again only when
// objects or components have come, gone or moved.
struct LayoutOrder {
  const World* world = nullptr;
  std::uint64_t version = ~std::uint64_t{0};
  std::vector<LayoutNode> nodes;
  std::vector<Rect> rects;  // each node's own rectangle, in this frame's pass
};

void AddNodes(GameObject& o, int parent, std::vector<LayoutNode>& nodes) {
  if (o.IsDestroyed()) return;
  // The first live canvas and the first live rect transform, in one look at the components.
  LayoutNode node{&o, nullptr, nullptr, parent};
  for (auto& c : o.components()) {
    if (c->IsDestroyed()) continue;
    const ComponentKind kind = KindOf(*c);
    if (kind == ComponentKind::Canvas && !node.canvas)
      node.canvas = static_cast<Canvas*>(c.get());
    else if (kind == ComponentKind::RectTransform && !node.rect)
      node.rect = static_cast<RectTransform*>(c.get());
  }
  nodes.push_back(node);
  const int self = static_cast<int>(nodes.size()) - 1;
  for (auto& child : o.children()) AddNodes(*child, self, nodes);
}

LayoutOrder& OrderFor(World& world) {
  static LayoutOrder order;
  const std::uint64_t version = SceneStructureVersion();
  if (order.world != &world || order.version != version) {
    order.nodes.clear();
    for (Scene* s : world.scenes())
      for (auto& root : s->roots()) AddNodes(*root, -1, order.nodes);
    order.world = &world;
    order.version = version;
  }
  order.rects.resize(order.nodes.size());
  return order;
}

std::atomic<std::uint64_t> g_passes{0};

}  // namespace

void LayOutUserInterface(World& world) {
  ++g_passes;
  LayoutOrder& order = OrderFor(world);
  for (std::size_t i = 0; i < order.nodes.size(); ++i) {
    const LayoutNode& node = order.nodes[i];
    const Rect parent =
        node.parent < 0 ? Rect{} : order.rects[static_cast<std::size_t>(node.parent)];
    if (node.canvas && node.canvas->enabled()) node.canvas->SyncTransform();
    if (node.rect) node.rect->SyncWithin(parent);
    order.rects[i] = node.canvas ? RectOf(*node.object)
                     : node.rect ? node.rect->RectWithin(parent)
                                 : Rect{};
  }
}

std::uint64_t UserInterfaceLayoutPasses() {
  return g_passes.load();
}

}  // namespace engine
