#pragma once
// A level's scene as the builder makes it: the content of the scene file, or why none.

#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise::levels {

struct LevelScene {
  engine::Json file;  // {"objects": [...]}
  std::string error;  // empty when made
  bool ok() const { return error.empty(); }
};

}  // namespace piecewise::levels
