#pragma once
// Copying an object that is already in the world: a puzzle that lays out many pieces from
// one authored example (a target zone, a draggable item, a grid tile) copies the example.

namespace engine {

class GameObject;

// A deep copy of `original`: its name, tag, layer, active flag and local transform, its
// children in order, and every registered component with its enabled flag and every
// registered field. A reference to an object or component inside the copied tree points to
// its counterpart in the copy; a reference to anything outside it is kept. The copy is a
// root of the active scene, or the last child of `parent`; its components wake only once
// every field is set, as for a loaded scene. Components of unregistered types are left out
// with a warning. A destroyed original copies to nothing (none, with an error logged).
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

}  // namespace engine
