#pragma once
// Fades and switches off touch for a whole subtree at once. Each group's alpha multiplies
// into everything below it; a group that does not block raycasts lets touches through its
// subtree, and one that is not interactable disables the buttons, toggles and sliders in
// it. A group with ignoreParentGroups starts afresh.

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("alpha", &Self::alpha)
        .Add("blocksRaycasts", &Self::blocksRaycasts)
        .Add("interactable", &Self::interactable)
        .Add("ignoreParentGroups", &Self::ignoreParentGroups);
  }

  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  bool ignoreParentGroups = false;
};

// What the groups on an object and above it add up to.
struct GroupState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  // The groups of `object` itself applied on top of this (inherited) state.
  GroupState Enter(const GameObject& object) const;
};

GroupState GroupStateOf(const GameObject& object);

}  // namespace engine
