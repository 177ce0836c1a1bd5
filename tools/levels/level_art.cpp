/*
 * Supplies the kind-independent picture steps: reading a recipe's picture into an image, naming a
 * level's sprite folder, and describing a piece's sprite before its file exists.
 */
#include "tools/levels/level_art.h"

#include <memory>

#include "engine/render/texture.h"

namespace piecewise::levels {

std::string LevelSpriteFolder(const std::string& level) {
  return "levels/" + level;
}

// Only the name and size are filled in and no pixels are loaded; a 200 pixel wide piece spans 200
// / kPixelsPerUnit world units.
engine::Sprite PlannedSprite(const PieceArt& art) {
  auto texture = std::make_shared<engine::TextureInfo>();
  texture->name = art.sprite;
  texture->width = art.image.width();
  texture->height = art.image.height();
  auto data = std::make_shared<engine::SpriteData>();
  data->name = art.sprite;
  data->texture = engine::Texture(texture);
  data->pixels = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  data->pixelsPerUnit = kPixelsPerUnit;
  return engine::Sprite(data);
}

// For "pictures/cow" this reads sprites/pictures/cow.png; art.error is left untouched on success.
std::optional<Image> ReadListedPicture(const LevelRecipe& recipe, const std::string& picture,
                                       const std::filesystem::path& contentRoot, LevelArt& art) {
  std::string why;
  auto image = ReadImage(contentRoot / "sprites" / (picture + ".png"), &why);
  if (!image) art.error = recipe.file + ": pictures: " + picture + ": " + why;
  return image;
}

}  // namespace piecewise::levels
