#pragma once
// Which of two objects the player sees on top, for picking what a press hits. The
// renderer knows the sorting orders of what it draws and registers a lookup; picking
// then follows the same rule it draws by:
//   1. the higher sorting order is on top;
//   2. at equal orders, the smaller depth is on top (nearer the camera, which sits at a
//      negative z looking along +z);
//   3. at equal orders and depths, the object later in scene order is on top (it is drawn
//      later; a child is drawn after its parent).
// An object the lookup does not know (no renderer, or no lookup registered) counts as
// sorting order 0 at its own world z.

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

struct DrawOrder {
  int sortingOrder = 0;
  float depth = 0;
};

using DrawOrderLookup = std::function<std::optional<DrawOrder>(const GameObject&)>;

// Registers the renderer's lookup and returns the one it replaces; an empty function
// removes it.
DrawOrderLookup SetDrawOrderLookup(DrawOrderLookup lookup);
DrawOrder DrawOrderOf(const GameObject& object);

// Sorts topmost first by the rule above; objects that tie completely keep their order.
void SortTopmostFirst(std::vector<const GameObject*>& objects);

}  // namespace engine
