#pragma once
// A fresh, empty folder of its own under the system's temporary folder ($TMPDIR), removed
// with everything in it when the owner goes away.

#include <filesystem>
#include <string>

namespace piecewise {

class TemporaryFolder {
 public:
  // Empty path, with a reason, when no folder could be made.
  static TemporaryFolder Make(const std::string& prefix, std::string* error);

  TemporaryFolder() = default;
  TemporaryFolder(TemporaryFolder&& other) noexcept;
  TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }
  bool empty() const { return path_.empty(); }

 private:
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove();
  std::filesystem::path path_;
};

}  // namespace piecewise
