// The game as `cmake --install` lays it out: found by a desktop through its entry, icons and
// metadata, and played from its prefix, outside the build tree, with the content installed
// beside it. Nothing under the prefix changes while it plays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/app/app_test_support.h"
#include "tests/store/store_test_support.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppId = "org.piecewisegame.Piecewise";

int Shell(const std::string& command, const fs::path& output) {
  const int status = std::system((command + " >'" + output.string() + "' 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file under the prefix with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const fs::path& root) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
  return files;
}

TEST(InstalledGame, IsLaidOutForADesktopAndPlaysFromItsPrefix) {
  store_test::TempDir work;
  const fs::path prefix = work.path() / "prefix";
  const fs::path log = work.path() / "log.txt";
  ASSERT_EQ(Shell("cmake --install '" PIECEWISE_BUILD_DIR "' --prefix '" + prefix.string() + "'",
                  log),
            0)
      << ReadText(log);

  const std::string id = kAppId;
  for (const std::string& file : std::initializer_list<std::string>{
           "bin/piecewise", "share/piecewise/content/scenes/Boot.json",
        "share/piecewise/content/CREDITS", "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml", "share/man/man6/piecewise.6.gz",
        "share/doc/piecewise/copyright", "share/icons/hicolor/16x16/apps/" + id + ".png",
        "share/icons/hicolor/256x256/apps/" + id + ".png",
        "share/icons/hicolor/512x512/apps/" + id + ".png"})
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  // Only the game: no level recipes, test clips or other programs.
  for (const auto& e : fs::recursive_directory_iterator(prefix)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".recipe.json"), std::string::npos) << e.path();
    EXPECT_NE(e.path().parent_path().filename(), "test") << e.path();
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(prefix / "bin"), fs::directory_iterator()), 1);

  const auto before = Snapshot(prefix);
  EXPECT_EQ(Shell("'" PIECEWISE_SOURCE_DIR "/packaging/check_installed.sh' '" +
                      (prefix / "bin/piecewise").string() + "' '" +
                      (prefix / "share/piecewise/content").string() + "'",
                  log),
            0)
      << ReadText(log);
  EXPECT_EQ(Snapshot(prefix), before) << "the game wrote under its prefix";

  EXPECT_EQ(Shell("desktop-file-validate '" +
                      (prefix / "share/applications" / (id + ".desktop")).string() + "'",
                  log),
            0)
      << ReadText(log);
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" +
                      (prefix / "share/metainfo" / (id + ".metainfo.xml")).string() + "'",
                  log),
            0)
      << ReadText(log);
}

}  // namespace
}  // namespace apptest
