/*
 * Saves a level scene reference as a JSON string or null and checks the name again on loading. An
 * unusable name fails the load, while a missing scene file only draws a warning and the name is
 * kept.
 */
#include "game/levels/scene_reference.h"

#include <filesystem>
#include <system_error>

#include "engine/content.h"

namespace piecewise {

bool SceneFileExists(const std::string& name) {
  std::error_code ec;
  // A name that IsSafeName refuses is not looked up on disk. With the error code, a failed query
  // reads as false instead of throwing.
  return engine::Content::IsSafeName(name) &&
         std::filesystem::is_regular_file(engine::Content::Scene(name), ec);
}

}  // namespace piecewise

namespace engine {

Json FieldCodec<piecewise::SceneReference>::Save(const piecewise::SceneReference& scene,
                                                 const SaveContext&) {
  return scene.empty() ? Json(nullptr) : Json(scene.name());
}

bool FieldCodec<piecewise::SceneReference>::Load(const Json& j, piecewise::SceneReference& scene,
                                                 LoadContext& ctx) {
  if (j.is_null()) {
    scene = {};
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a scene name or null");
  std::string name = j.get<std::string>();
  if (name.empty() || !Content::IsSafeName(name))
    return ctx.Fail("\"" + name + "\" is not a scene name");
  if (!piecewise::SceneFileExists(name))
    ctx.Warn("no scene file " + Content::Relative(Content::Scene(name)) + " for \"" + name + "\"");
  // Failed loads return earlier and leave the caller's reference unchanged.
  scene.sceneName = std::move(name);
  return true;
}

}  // namespace engine
