#pragma once
// Where authored content lives: scenes, templates, sprites, sounds, fonts.

#include <filesystem>
#include <string>

namespace engine {

class Content {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static std::filesystem::path Scene(const std::string& name) { return Root() / "scenes" / (name + ".json"); }
  static std::filesystem::path Template(const std::string& name) { return Root() / "templates" / (name + ".json"); }
  // A path relative to the content root, for messages ("scenes/Boot.json").
  static std::string Relative(const std::filesystem::path& p);
  // A name is safe when it cannot leave its folder and names a file of its own ("../x",
  // "/etc/x", NUL, and "." or ".." as a name or a part of one are refused).
  static bool IsSafeName(const std::string& name);
};

}  // namespace engine
