#include "engine/content.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = "content";
  return root;
}
}  // namespace

void Content::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Content::Root() { return RootPath(); }

std::string Content::Relative(const std::filesystem::path& p) {
  std::error_code ec;
  auto rel = std::filesystem::relative(p, Root(), ec);
  // A path the system cannot resolve (a name too long for a file, say) is still named
  // from the content root when it lies there by its letters.
  if (ec) rel = p.lexically_normal().lexically_relative(Root().lexically_normal());
  if (rel.empty() || rel.native().starts_with("..")) return p.string();
  return "content/" + rel.generic_string();
}

bool Content::IsSafeName(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos)
    return false;
  std::filesystem::path p(name);
  // "." and ".." name no file of their own: "." would make "scenes/..json" of a level.
  for (const auto& part : p)
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace engine
