/*
 * Picks the content folder by testing candidates for a scenes folder and taking the first that has
 * one. A folder given by the caller is the only one tried, so a mistyped one gives an error and
 * not other content.
 */
#include "app/paths/content_root.h"

#include <vector>

namespace piecewise {
namespace {

bool LooksLikeContent(const std::filesystem::path& dir) {
  std::error_code ec;
  // With the error code, a folder that is missing or cannot be read counts as no content and does
  // not throw.
  return std::filesystem::is_directory(dir / "scenes", ec);
}

}  // namespace

ContentSearch FindContentRoot(const std::filesystem::path& override,
                              const std::filesystem::path& executable) {
  if (!override.empty()) {
    if (LooksLikeContent(override)) return {override, {}};
    return {{}, "no game content in " + override.string() + " (expected a scenes/ folder there)"};
  }
  std::vector<std::filesystem::path> candidates;
  if (!executable.empty()) {
    // For /opt/bin/piecewise the candidates are /opt/bin/content, then
    // /opt/share/piecewise/content.
    const auto dir = executable.parent_path();
    candidates.push_back(dir / "content");
    candidates.push_back(dir.parent_path() / "share" / "piecewise" / "content");
  }
#ifdef PIECEWISE_CONTENT_DIR
  candidates.emplace_back(PIECEWISE_CONTENT_DIR);
#endif
  for (const auto& c : candidates)
    if (LooksLikeContent(c)) return {c, {}};
  std::string tried;
  for (const auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c.string();
  return {{}, "no game content found (looked in " + tried + "); pass --content DIR"};
}

std::filesystem::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  if (!argv0 || !*argv0) return {};
  return std::filesystem::absolute(argv0, ec);
}

ContentFinder ContentFinderFor(const char* argv0) {
  // Captures the pointer, not the text, so argv0 must outlive the finder.
  return [argv0](const std::filesystem::path& given, std::string* error) {
    ContentSearch found = FindContentRoot(given, ExecutablePath(argv0));
    if (error) *error = found.error;
    return found.path;
  };
}

}  // namespace piecewise
