#pragma once
// A loaded scene: a name and its root objects in scene order (the order of the file,
// then of creation).

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  friend class GameObject;
  void AddRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> RemoveRoot(GameObject* object);

  std::string name_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  bool loaded_ = true;
};

}  // namespace engine
