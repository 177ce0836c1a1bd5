// The level check: every shipped level is won by moves and by hints, and a level with a
// fault (a piece sprite that is not there, a snap radius no release can meet, pieces with
// nothing to press, no controller, a piece lying on another at the start, a finished picture
// too narrow, a file that is not a scene) fails the check with the
// level and the fault named.

#include "tools/levels/level_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_kinds.h"

namespace toolstest {
namespace {

using namespace piecewise::levels;
using engine::Json;
namespace fs = std::filesystem;

TEST(ShippedLevels, EveryLevelIsWonByDragsAndByHints) {
  const auto levels = LevelsToCheck(PIECEWISE_CONTENT_DIR);
  ASSERT_GE(levels.size(), 22u);
  std::ostringstream out, err;
  EXPECT_EQ(CheckLevels(PIECEWISE_CONTENT_DIR, "", out, err), 0) << err.str();
  std::istringstream lines(out.str());
  // One line a level, in level order, whatever its kind, and every kind one of the table's.
  std::set<std::string> kinds;
  for (const LevelKind* k : LevelKinds()) kinds.insert(k->name());
  const std::regex line(
      R"((\w+) +(\w+) +(\d+) pieces  solved by moves in (\d+) frames(, by hints in (\d+)|; .+))");
  std::size_t seen = 0;
  for (std::string text; std::getline(lines, text); ++seen) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, line)) << text;
    ASSERT_LT(seen, levels.size());
    EXPECT_EQ(m[1], levels[seen]);
    EXPECT_TRUE(kinds.count(m[2])) << text;
    const int pieces = std::stoi(m[3]);
    EXPECT_GE(pieces, 1) << text;
    if (!m[6].matched) continue;  // a kind whose hints cannot win says why instead
    const int hints = std::stoi(m[6]);
    if (m[2] == "torn_paper") {
      EXPECT_EQ(hints, pieces) << "one hint places one piece";
    } else if (m[2] == "column_sort") {
      // Each hint fills one column, so a level needs at most one a column.
      EXPECT_GE(hints, 1);
      EXPECT_LE(hints, 8);
    } else if (m[2] == "slide_strip") {
      EXPECT_EQ(hints, pieces) << "one hint glides one strip into place";
    } else if (m[2] == "slide_into_place") {
      EXPECT_EQ(hints, pieces) << "one hint slides one piece home";
    } else if (m[2] == "turn_tiles") {
      // One hint turns one tile upright; always-done tiles need none.
      EXPECT_GE(hints, 1);
      EXPECT_LE(hints, pieces);
    } else if (m[2] == "join_pieces") {
      EXPECT_LE(hints, pieces - 1) << "a picture of n pieces takes n - 1 joins, each one hint";
    } else {
      EXPECT_GE(hints, 1) << text;
    }
  }
  EXPECT_EQ(seen, levels.size());
}

// Every object of the scene that carries a component of the type, with its fields.
void ForEach(Json& scene, const std::string& type,
             const std::function<void(Json& object, Json& fields)>& f) {
  for (Json& o : scene["objects"])
    if (o.contains("components"))
      for (Json& c : o["components"])
        if (c["type"] == type) f(o, c["fields"]);
}

// The real content, seen through links, with scenes of the test's own beside the real ones.
class BrokenLevel : public ::testing::Test {
 protected:
  BrokenLevel() {
    const fs::path real = PIECEWISE_CONTENT_DIR;
    for (const auto& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "scenes" && entry.path().filename() != "levels")
        fs::create_directory_symlink(entry.path(), root() / entry.path().filename());
    fs::create_directories(root() / "scenes");
    for (const auto& entry : fs::directory_iterator(real / "scenes"))
      fs::create_symlink(entry.path(), root() / "scenes" / entry.path().filename());
    fs::create_directories(root() / "levels");
    fs::create_symlink(real / "levels/chapters.json", root() / "levels/chapters.json");
    std::ifstream in(real / "scenes/Level_01.json");
    scene = Json::parse(in);
  }
  const fs::path& root() const { return content.path(); }
  std::string Check(const std::string& text) {
    WriteText(root() / "scenes/Level_90.json", text);
    std::ostringstream out, err;
    EXPECT_EQ(CheckLevels(root(), "Level_90", out, err), 1) << out.str();
    EXPECT_EQ(out.str(), "");
    return err.str();
  }

  ScratchFolder content{"check"};
  Json scene;
};

TEST_F(BrokenLevel, TheUnbrokenCopyPasses) {
  WriteText(root() / "scenes/Level_90.json", scene.dump());
  std::ostringstream out, err;
  EXPECT_EQ(CheckLevels(root(), "Level_90", out, err), 0) << err.str();
  EXPECT_NE(out.str().find("Level_90"), std::string::npos);
}

TEST_F(BrokenLevel, FaultsFailTheCheckAndAreNamed) {
  struct Case {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* says;
  };
  const Case cases[] = {
      {"a piece sprite that is not there",
       [](Json& scene) {
         ForEach(scene, "SpriteRenderer", [](Json& o, Json& f) {
           if (o["name"] == "Piece_02") f["sprite"] = "levels/Level_01/piece_99";
         });
       },
       "loading it reported"},
      {"a snap radius no release meets",
       [](Json& scene) {
         ForEach(scene, "DrageableObject_01", [](Json&, Json& f) { f["distanceCheck"] = 0; });
       },
       "by moves: Piece_"},
      {"pieces with nothing to press",
       [](Json& scene) {
         ForEach(scene, "PolygonCollider2D", [](Json&, Json& f) { f["points"] = Json::array(); });
       },
       "no loose piece can be pressed"},
      {"a component type the game does not know",
       [](Json& scene) {
         for (Json& o : scene["objects"])
           if (o.contains("components"))
             for (Json& c : o["components"])
               if (c["type"] == "Animator") c["type"] = "Animatorr";
       },
       "unknown component type \"Animatorr\""},
      {"no controller", [](Json& scene) { scene["objects"].erase(0); }, "no Minigame01"},
      {"a piece lying on another",
       [](Json& scene) {
         for (Json& o : scene["objects"])
           if (o["name"] == "Piece_01" || o["name"] == "Piece_02") o["position"] = {0, 0.75, 0};
       },
       "hidden under other pieces; at most 10% may be"},
      {"a finished picture too narrow for the screen",
       [](Json& scene) {
         ForEach(scene, "DrageableObject_01", [](Json&, Json& f) { f["InitPos"] = {0, 0.75, 0}; });
       },
       "of the play area's width; it must span at least 70%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json whole = scene;
    c.breakIt(scene);
    const std::string err = Check(scene.dump());
    EXPECT_NE(err.find("Level_90: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    scene = whole;
  }
  const std::string err = Check("{\"objects\": [");
  EXPECT_NE(err.find("Level_90: content/scenes/Level_90.json at line 1"), std::string::npos) << err;
  EXPECT_NE(err.find("Level_90.json"), std::string::npos) << err;
}

}  // namespace
}  // namespace toolstest
