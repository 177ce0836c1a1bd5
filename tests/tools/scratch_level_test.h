#pragma once
// A test of one kind's level tools on a scratch content folder beside the real game: a
// recipe of the test's own under a level name of its own is parsed, built and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/field_codec.h"
#include "tests/tools/tools_fixtures.h"
#include "tools/levels/level_builder.h"
#include "tools/levels/level_recipe.h"

namespace toolstest {

class ScratchLevelTest : public ::testing::Test {
 protected:
  // level: the scratch level's name ("Place_90"); label: the scratch folder's.
  ScratchLevelTest(std::string level, const std::string& label) : level_(std::move(level)), folder(label) {
    LinkRealGame(root(), /*ownLevelSprites=*/true);
  }
  const std::filesystem::path& root() const { return folder.path(); }
  std::filesystem::path RecipeFile() const { return root() / "levels" / (level_ + ".recipe.json"); }

  // The recipe read from text, with the shipped content for its pictures.
  piecewise::levels::RecipeRead Parse(const std::string& text) {
    return piecewise::levels::ParseRecipe(text, level_, "levels/" + level_ + ".recipe.json",
                                          PIECEWISE_CONTENT_DIR);
  }
  // The recipe written to the scratch content and built there.
  piecewise::levels::LevelBuild Build(const std::string& text) {
    WriteText(RecipeFile(), text);
    const piecewise::levels::RecipeRead read = piecewise::levels::ReadRecipe(RecipeFile(), root());
    EXPECT_TRUE(read.ok()) << read.error;
    return piecewise::levels::BuildLevel(read.recipe, root());
  }
  // The scene the last build wrote.
  engine::Json Scene() {
    std::ifstream in(root() / "scenes" / (level_ + ".json"));
    return engine::Json::parse(in);
  }

  std::string level_;
  ScratchFolder folder;
};

}  // namespace toolstest
