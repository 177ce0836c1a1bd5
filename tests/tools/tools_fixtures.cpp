/*
 * Draws simple pictures and lays out content folders on disk for the level tool tests. A test
 * usually starts from a ScratchFolder, whose path then serves as the content root that WriteText
 * or LinkRealGame fills. LinkRealGame needs a root that exists and does not yet hold the names it
 * adds, since making a link or copying a file over an existing one throws.
 */
#include "tests/tools/tools_fixtures.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

namespace toolstest {

using piecewise::levels::Image;
using piecewise::levels::Rgba;

// Alpha comes from how far a pixel lies inside the ellipse, so colour.a is not used. Both sides
// must be over 6 pixels, or the radii below are not positive.
Image Blob(int width, int height, Rgba colour) {
  Image out(width, height);
  const double cx = width / 2.0, cy = height / 2.0, rx = width / 2.0 - 3, ry = height / 2.0 - 3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Measured from the pixel's centre, hence the 0.5, and scaled so that the ellipse's rim is
      // at distance 1.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      // One pixel of soft edge, as an anti-aliased drawing has.
      const double edge = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(rx, ry);
      // A pixel centred right on the rim has edge 0 and so alpha 0.5, stored as 128.
      const double a = std::clamp(edge + 0.5, 0.0, 1.0);
      if (a > 0)
        out.at(x, y) = {colour.r, colour.g, colour.b,
                        static_cast<std::uint8_t>(std::lround(a * 255))};
    }
  return out;
}

ScratchFolder::ScratchFolder(const std::string& label) {
  // The counter keeps folders of one process apart, and the process id keeps tests running side by
  // side apart.
  static std::atomic<int> counter{0};
  path_ =
      std::filesystem::temp_directory_path() /
      ("piecewise_" + label + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Process ids are used again, so a folder left by a run that was killed may have this very name.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // Links are removed without being followed, so the shipped content behind LinkRealGame's links
  // stays. The error code form is used because an exception leaving a destructor would end the
  // program.
  std::filesystem::remove_all(path_, ec);
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void LinkRealGame(const std::filesystem::path& root, bool ownLevelSprites) {
  namespace fs = std::filesystem;
  const fs::path real = PIECEWISE_CONTENT_DIR;
  for (const auto& entry : fs::directory_iterator(real)) {
    const fs::path name = entry.path().filename();
    if (name == "scenes" || name == "levels" || (ownLevelSprites && name == "sprites")) continue;
    fs::create_directory_symlink(entry.path(), root / name);
  }
  // Here sprites is a real folder with links inside, so a test can write its own sprites/levels
  // without reaching the shipped one.
  if (ownLevelSprites) {
    fs::create_directories(root / "sprites");
    for (const auto& entry : fs::directory_iterator(real / "sprites"))
      if (entry.path().filename() != "levels")
        fs::create_directory_symlink(entry.path(), root / "sprites" / entry.path().filename());
  }
  fs::create_directories(root / "scenes");
  fs::copy_file(real / "scenes/Boot.json", root / "scenes/Boot.json");
  // The game's own plan, with chapter 1 cut to its first level: none of its scenes are here,
  // and the boot tries each scene of chapter 1 in turn before it gives up.
  fs::create_directories(root / "levels");
  nlohmann::json plan = nlohmann::json::parse(std::ifstream(real / "levels/chapters.json"));
  plan["ListSceneChapter01"] = nlohmann::json::array({plan["ListSceneChapter01"][0]});
  std::ofstream(root / "levels/chapters.json") << plan.dump(1);
}

}  // namespace toolstest
