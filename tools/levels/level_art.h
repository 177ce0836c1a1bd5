#pragma once
// The pictures of one level: its pieces or items, each with the sprite name it is written
// under and where it lies, in world units, when the puzzle is solved.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/sprite.h"
#include "tools/levels/image.h"
#include "tools/levels/level_recipe.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {

struct PieceArt {
  std::string sprite;  // "levels/Level_01/piece_1"
  Image image;
  engine::Vec2 solved;                // the sprite's centre in the solved picture
  engine::Vec2 size;                  // world units
  std::vector<engine::Vec2> outline;  // the pick-up outline about the centre, world units
};

struct LevelArt {
  std::vector<PieceArt> pieces;  // in reading order: the order hints place them
  engine::Rect picture;          // the solved picture's world rectangle
  std::string error;             // "levels/Level_01.recipe.json: picture: ..."; empty when made
  bool ok() const { return error.empty(); }
};

// The sprite folder of a level under content/sprites.
std::string LevelSpriteFolder(const std::string& level);

// The sprite a piece will have once its file is written (its name and size, at the tools'
// pixels a world unit), for laying out the scene before the files exist.
engine::Sprite PlannedSprite(const PieceArt& art);

// The picture of one entry of a recipe's "pictures" list, from content/sprites. None, with
// art.error naming the recipe and the picture ("...: pictures: pictures/cow: ..."), when it
// cannot be read.
std::optional<Image> ReadListedPicture(const LevelRecipe& recipe, const std::string& picture,
                                       const std::filesystem::path& contentRoot, LevelArt& art);

}  // namespace piecewise::levels
