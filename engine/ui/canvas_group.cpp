/*
 * Folds canvas groups from the topmost ancestor down to an object: GroupStateOf gathers the chain
 * and Enter applies each object's groups.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/component_kind.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup)

GroupState GroupState::Enter(const GameObject& object) const {
  GroupState s = *this;
  for (auto& c : object.components()) {
    if (KindOf(*c) != ComponentKind::CanvasGroup) continue;
    auto* g = static_cast<const CanvasGroup*>(c.get());
    if (g->IsDestroyed() || !g->enabled()) continue;
    // Drops the inherited state before this group's own values apply: 0.5 above and 0.8 here give
    // 0.8, not 0.4.
    if (g->ignoreParentGroups) s = GroupState{};
    s.alpha *= g->alpha;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    s.interactable = s.interactable && g->interactable;
  }
  return s;
}

GroupState GroupStateOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
  GroupState s;
  // Topmost first, so that a reset discards only what lies above it.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = s.Enter(**it);
  return s;
}

}  // namespace engine
