/*
 * Turns the recipe's picture into the torn pieces of a level. The image is read, cleared of
 * specks, cropped to its drawing and resized, and only then cut, so the pieces' pixel rectangles
 * refer to the resized picture. Place then turns each rectangle and outline into world units
 * around the play area's picture centre. A failed step returns with the error set and no pieces.
 */
#include "tools/levels/torn_paper/art.h"

#include "tools/levels/torn_paper/piece_cutter.h"
#include "tools/levels/torn_paper/piece_regions.h"

namespace piecewise::levels {
namespace {

// Takes an offset in pixels from a piece's centre; y changes sign because pixel rows run down.
engine::Vec2 ToWorld(double px, double py) {
  return {TidyUnits(px / kPixelsPerUnit), TidyUnits(-py / kPixelsPerUnit)};
}

// Takes the piece by value so that its image can be moved out. In a picture 200 pixels wide, a
// piece at x = 0 and 100 wide has its centre at 50, so it is solved 50 pixels left of the
// picture's centre, divided by kPixelsPerUnit.
PieceArt Place(CutPiece piece, int number, const std::string& level, engine::Vec2 pictureCentre,
               int width, int height) {
  PieceArt art;
  art.sprite = LevelSpriteFolder(level) + "/piece_" + std::to_string(number);
  const PixelRect r = piece.rect;
  // Pixel rows run down the picture, world y runs up.
  art.solved = {TidyUnits(pictureCentre.x + (r.x + r.w / 2.0 - width / 2.0) / kPixelsPerUnit),
                TidyUnits(pictureCentre.y - (r.y + r.h / 2.0 - height / 2.0) / kPixelsPerUnit)};
  art.size = {r.w / kPixelsPerUnit, r.h / kPixelsPerUnit};
  for (const Point& p : piece.outline)
    art.outline.push_back(ToWorld(p.x - r.w / 2.0, p.y - r.h / 2.0));
  art.image = std::move(piece.image);
  return art;
}

}  // namespace

LevelArt MakeTornPaperArt(const LevelRecipe& level, const std::filesystem::path& contentRoot,
                          const PlayArea& area) {
  const TornPaperRecipe& recipe = level.as<TornPaperRecipe>();
  LevelArt art;
  std::string why;
  auto source = ReadImage(contentRoot / "sprites" / (recipe.picture + ".png"), &why);
  if (!source) {
    art.error = level.file + ": picture: " + why;
    return art;
  }
  // Fitted by the drawing itself, not the margin or the specks around it.
  const Image drawing = DropSpecks(*source, kSpeckShare);
  const PixelRect drawn = drawing.OpaqueBounds();
  if (drawn.empty()) {
    art.error = level.file + ": picture: \"" + recipe.picture + "\": the picture is empty";
    return art;
  }
  const Image cropped = drawing.Crop(drawn);
  const PixelSize2 size = FittedPictureSize(cropped.width(), cropped.height());
  const Image picture = cropped.Resized(size.width, size.height);
  CutResult cut = CutPicture(picture, recipe.pieces, level.seed);
  if (!cut.ok()) {
    art.error = level.file + ": picture: \"" + recipe.picture + "\": " + cut.error;
    return art;
  }
  const engine::Vec2 half{size.width / (2 * kPixelsPerUnit), size.height / (2 * kPixelsPerUnit)};
  // World y runs up, so centre minus half is the lower-left corner.
  art.picture = {area.pictureCentre.x - half.x, area.pictureCentre.y - half.y, 2 * half.x,
                 2 * half.y};
  // Sprite numbers start at 1: the first piece is "piece_1".
  for (std::size_t k = 0; k < cut.pieces.size(); ++k)
    art.pieces.push_back(Place(std::move(cut.pieces[k]), static_cast<int>(k) + 1, level.name,
                               area.pictureCentre, size.width, size.height));
  return art;
}

}  // namespace piecewise::levels
