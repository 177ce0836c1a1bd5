#pragma once
// Scene and template files.
//
//   {"objects": [
//     {"name": "GameManager", "tag": "Untagged", "layer": "Default", "active": true,
//      "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//      "components": [{"type": "GameManager", "enabled": true,
//                      "fields": {"LevelManager": {"ref": "GameManager"}}}],
//      "children": [ ... ]},
//     {"template": "pfb_Home", "name": "Home"}          // an instance of a template
//   ]}
//
// "layer" is a rendering layer by name or number (engine/scene/layer_mask.h); an object
// without one is on "Default".
//
// A template file has exactly one root object. Reading and checking the structure is
// thread-safe (scene loads do it off the main thread); making the objects is main-thread
// work. A bad file is refused as a whole with a message naming the file and the place.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"

namespace engine {

class GameObject;
class Scene;

struct ParsedFile {
  std::string label;  // "content/scenes/Boot.json"
  Json doc;
  std::string error;  // empty when the file is usable
  bool ok() const { return error.empty(); }
};

// Reads, parses and checks the structure (object shapes, component types, field names).
ParsedFile ReadSceneFile(const std::filesystem::path& path);
ParsedFile ParseSceneText(const std::string& text, const std::string& label);

struct InstantiateResult {
  std::vector<GameObject*> roots;
  std::string error;
  std::vector<std::string> warnings;
  bool ok() const { return error.empty(); }
};

// Makes the file's objects as roots of `scene` (or children of `parent`). Nothing is
// woken until every field is set; on an error everything made is removed again.
InstantiateResult InstantiateFile(const ParsedFile& file, Scene* scene, GameObject* parent);

// Writes objects in the same format (level tools). References become file-local paths.
Json SaveObjects(const std::vector<GameObject*>& roots);

}  // namespace engine
