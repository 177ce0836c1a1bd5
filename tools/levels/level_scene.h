#pragma once
// A level's scene as the builder makes it: the content of the scene file, or why none.

#include <string>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace piecewise::levels {

struct LevelScene {
  engine::Json file;  // {"objects": [...]}
  std::string error;  // empty when made
  bool ok() const { return error.empty(); }
};

// A rect transform of `size` on the object, turning about `pivot`: how every user-interface
// piece of a level is laid out.
engine::RectTransform& Rect(engine::GameObject& o, engine::Vec2 size,
                            engine::Vec2 pivot = {0.5f, 0.5f});

}  // namespace piecewise::levels
