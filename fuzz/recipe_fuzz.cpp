// Level recipes: any bytes as content/levels/Fuzz.recipe.json, its pictures looked up in the
// shipped content.

#include "fuzz/fuzz_support.h"
#include "tools/levels/level_recipe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string file = "levels/Fuzz.recipe.json";
  const piecewise::levels::RecipeRead read =
      piecewise::levels::ParseRecipe(fuzz::Text(data, size), "Fuzz", file, fuzz::ShippedContent());
  if (!read.ok())
    fuzz::Require(read.error.starts_with(file), "a refused recipe is named: " + read.error);
  return 0;
}
