/*
 * Builds the folders' paths, guards names and does the raw file access for the persistence
 * classes. PathInside checks a name twice, first as text and then with symbolic links followed,
 * and logs its own refusals. WriteFileAtomically and ReadWholeFile take a path unchecked and hand
 * the reason for a failure back as text, so the caller must guard the path before and log after.
 */
#include "game/persistence/file_folders.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/content.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace piecewise {

std::filesystem::path PersistentDataFolder() {
  if (!engine::Runtime::HasCurrent()) return "files";
  return engine::Runtime::Current().options().profileDir / "files";
}

std::filesystem::path ConfigurationFolder() {
  return engine::Content::Root() / "config";
}

namespace {

// Why `path`, with every symbolic link along it followed, leaves `folder` (itself resolved
// the same way); empty when it stays inside.
std::string WhyOutside(const std::filesystem::path& folder, const std::filesystem::path& path) {
  auto resolve = [](const std::filesystem::path& p, std::error_code& ec) {
    // weakly_canonical accepts a path whose tail does not exist yet, as for a first save. The path
    // is made absolute first, since a relative one with no existing part could stay relative and
    // not compare with the base.
    const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
    return ec ? absolute : std::filesystem::weakly_canonical(absolute, ec);
  };
  std::error_code ec;
  const std::filesystem::path base = resolve(folder, ec);
  if (ec) return "the folder cannot be looked up (" + ec.message() + ")";
  const std::filesystem::path resolved = resolve(path, ec);
  if (ec) return "it cannot be looked up (" + ec.message() + ")";
  // With base /p/files, /p/files/a/b gives "a/b" and passes, /p/other gives "../other" and is
  // refused, and the folder itself gives ".". Paths with different roots give an empty result.
  const std::filesystem::path rest = resolved.lexically_relative(base);
  if (rest.empty() || *rest.begin() == ".." || rest == ".")
    return "a symbolic link takes it out of " + folder.string();
  return {};
}

}  // namespace

std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                const std::string& name, const std::string& what) {
  std::filesystem::path relative(name);
  // Root name and root directory are tested apart because on Windows "C:a" has only the first and
  // "\a" only the second.
  bool safe = !name.empty() && name.find('\0') == std::string::npos && !relative.has_root_name() &&
              !relative.has_root_directory();
  if (safe) {
    // "a/../b" becomes "b" and passes; "a/../../b" becomes "../b" and "a/.." becomes ".", both
    // refused.
    std::filesystem::path normal = relative.lexically_normal();
    safe = !normal.empty() && *normal.begin() != ".." && normal != ".";
  }
  if (!safe) {
    engine::Log::Error(what + ": refused the file name \"" + name + "\": it must stay inside " +
                       folder.string());
    return std::nullopt;
  }
  std::filesystem::path inside = folder / relative.lexically_normal();
  if (std::string why = WhyOutside(folder, inside); !why.empty()) {
    engine::Log::Error(what + ": refused the file name \"" + name + "\": " + why);
    return std::nullopt;
  }
  return inside;
}

std::string WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
  std::filesystem::path temporary = path;
  // The temporary file shares the target's folder, hence normally its file system, which the
  // rename needs: "save.dat" is written as "save.dat.tmp".
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open " + temporary.string() + " for writing";
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings a late write error, such as a full disk, to light before the rename can
    // replace the good file.
    out.flush();
    if (!out) {
      // Closed first because Windows does not delete a file that is still open this way.
      out.close();
      std::filesystem::remove(temporary, ec);
      return "cannot write " + temporary.string();
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // A separate code keeps the rename's error in ec for the message below.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot replace " + path.string() + ": " + ec.message();
  }
  return {};
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* why) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A status that could not be determined also counts as not existing, so ec decides which reason
  // is given.
  if (!std::filesystem::exists(status)) {
    *why = ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "no such file";
    return std::nullopt;
  }
  if (std::filesystem::is_directory(status)) {
    *why = "it is a folder, not a file";
    return std::nullopt;
  }
  // Cleared so that a leftover value from an earlier call is not reported as the reason here.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = std::string("cannot open it: ") + (errno ? std::strerror(errno) : "refused");
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file reads as no characters, which sets failbit on the copy but is no error.
  if (in.peek() != std::char_traits<char>::eof()) text << in.rdbuf();
  if (in.bad() || text.fail()) {
    *why = std::string("reading it failed: ") + (errno ? std::strerror(errno) : "read error");
    return std::nullopt;
  }
  return text.str();
}

void LogSuccess(const std::string& text) {
  engine::Log::Info("<color=green>" + text + "</color>");
}

}  // namespace piecewise
