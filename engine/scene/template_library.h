#pragma once
// Templates: files under content/templates/, loaded by name and instantiated as copies.

#include <string>
#include <vector>

namespace engine {

class GameObject;

struct TemplateInstance {
  GameObject* root = nullptr;
  std::string error;
  std::vector<std::string> warnings;
  bool ok() const { return error.empty() && root; }
};

class TemplateLibrary {
 public:
  // Parses on first use and keeps the parsed file. The copy is a root of the active scene,
  // or a child of parent. Errors are returned and logged; nothing half-made remains.
  static TemplateInstance Instantiate(const std::string& name, GameObject* parent = nullptr);
  static bool Exists(const std::string& name);
  static void ClearCache();
};

}  // namespace engine
