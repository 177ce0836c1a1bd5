#pragma once
// Small pictures and folders for the level tool tests.

#include <filesystem>
#include <string>

#include "tools/levels/image.h"

namespace toolstest {

// A soft-edged ellipse of one colour filling most of a width x height picture, with a
// clear margin: the shape of a clip-art drawing.
piecewise::levels::Image Blob(int width, int height,
                              piecewise::levels::Rgba colour = {40, 60, 140, 255});

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& label);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteText(const std::filesystem::path& file, const std::string& text);

// Makes `root` a content folder with the real game beside the test's own levels: every
// folder of the shipped content is linked in but the scenes and the levels (and, with
// ownLevelSprites, the built level sprites), and the boot scene and the chapter plan are
// copied, so that a test can build and check levels of its own there.
void LinkRealGame(const std::filesystem::path& root, bool ownLevelSprites);

}  // namespace toolstest
