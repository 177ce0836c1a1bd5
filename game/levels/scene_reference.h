#pragma once
// An authored reference to a level scene: the only way level scenes are named. In files it
// is the scene's name ("Level_07"), or null for none. A name without a scene file is
// allowed (the level may be built later) but reported where it was read.

#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise {

struct SceneReference {
  std::string sceneName;

  const std::string& name() const { return sceneName; }
  bool empty() const { return sceneName.empty(); }
  bool operator==(const SceneReference&) const = default;
};

// Whether content/scenes/<name>.json exists.
bool SceneFileExists(const std::string& name);

}  // namespace piecewise

namespace engine {

template <>
struct FieldCodec<piecewise::SceneReference> {
  static Json Save(const piecewise::SceneReference& scene, const SaveContext&);
  static bool Load(const Json& j, piecewise::SceneReference& scene, LoadContext& ctx);
};

}  // namespace engine
