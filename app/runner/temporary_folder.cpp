/*
 * Creates a uniquely named directory and ties its life to one object. The stored path is the only
 * record of ownership, and an empty one means there is nothing to delete. Moves hand the path
 * over; destruction and move assignment both delete through Remove.
 */
#include "app/runner/temporary_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace piecewise {

TemporaryFolder TemporaryFolder::Make(const std::string& prefix, std::string* error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp rewrites the trailing X's in place, so it needs a writable, null-terminated copy.
  buffer.push_back('\0');
  // mkdtemp picks a name nobody holds and makes the folder in one step, owner-only.
  if (!mkdtemp(buffer.data())) {
    if (error)
      *error = "cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return {};
  }
  return TemporaryFolder(std::filesystem::path(buffer.data()));
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::move(other.path_)) {
  // A moved-from path has an unspecified value; left uncleared, it could make the source's
  // destructor delete the folder just handed over.
  other.path_.clear();
}

TemporaryFolder& TemporaryFolder::operator=(TemporaryFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TemporaryFolder::~TemporaryFolder() {
  Remove();
}

void TemporaryFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  path_.clear();
}

}  // namespace piecewise
