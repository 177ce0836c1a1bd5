/*
 * Orders objects topmost first by working out a key for each one, its DrawOrder and its scene
 * path, and sorting on those keys. DrawOrderOf asks the function held in Lookup, a single slot
 * that SetDrawOrderLookup swaps, and falls back to the object's own z.
 */
#include "engine/input/draw_order.h"

#include <algorithm>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

DrawOrderLookup& Lookup() {
  static DrawOrderLookup lookup;
  return lookup;
}

// The object's place in scene order as a path of indices: scene, root, child, ... A
// lexicographically greater path comes later in a depth-first walk.
std::vector<int> ScenePath(const GameObject& object) {
  std::vector<int> path;
  // Gathered from the object upwards, so the reverse below is needed: child 2 of root 1 in scene 0
  // gives 2, 1, 0 and ends as {0, 1, 2}.
  for (const GameObject* o = &object; o; o = o->parent()) path.push_back(o->SiblingIndex());
  // Stays -1 without a world or a listed scene, which places the object below those of listed
  // scenes on a full tie.
  int scene = -1;
  if (World::HasCurrent()) {
    auto scenes = World::Current().scenes();
    auto it = std::find(scenes.begin(), scenes.end(), object.scene());
    if (it != scenes.end()) scene = static_cast<int>(it - scenes.begin());
  }
  path.push_back(scene);
  std::reverse(path.begin(), path.end());
  return path;
}

struct Ranked {
  const GameObject* object;
  DrawOrder order;
  std::vector<int> path;
};

bool Above(const Ranked& a, const Ranked& b) {
  if (a.order.sortingOrder != b.order.sortingOrder)
    return a.order.sortingOrder > b.order.sortingOrder;
  if (a.order.depth != b.order.depth) return a.order.depth < b.order.depth;
  // The arguments are swapped to put the later path first; a parent's path is a prefix of its
  // child's, so the child ranks above it.
  return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
}

}  // namespace

DrawOrderLookup SetDrawOrderLookup(DrawOrderLookup lookup) {
  return std::exchange(Lookup(), std::move(lookup));
}

DrawOrder DrawOrderOf(const GameObject& object) {
  if (Lookup())
    if (auto known = Lookup()(object)) return *known;
  return {0, object.position().z};
}

void SortTopmostFirst(std::vector<const GameObject*>& objects) {
  if (objects.size() < 2) return;
  std::vector<Ranked> ranked;
  ranked.reserve(objects.size());
  for (const GameObject* o : objects) ranked.push_back({o, DrawOrderOf(*o), ScenePath(*o)});
  std::stable_sort(ranked.begin(), ranked.end(), Above);
  for (std::size_t i = 0; i < ranked.size(); ++i) objects[i] = ranked[i].object;
}

}  // namespace engine
