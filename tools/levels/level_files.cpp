/*
 * Writes a level in two phases. Sprites and scene first go to dot-named paths beside their final
 * places; SwapIn then renames them in, keeping the earlier sprites until the scene is in place so
 * they can be put back. Each step returns an empty string on success, and WriteLevel stops at the
 * first that does not.
 */
#include "tools/levels/level_files.h"

#include <fstream>
#include <system_error>

#include "tools/levels/scene_text.h"

namespace piecewise::levels {
namespace {

struct Staging {
  std::filesystem::path sprites, spritesNew, spritesOld, scene, sceneNew;
};

// Level_01 is staged as sprites/levels/.Level_01.new and scenes/.Level_01.json.new. Sharing a
// parent with the final path lets the swap be a rename, not a copy.
Staging PathsOf(const std::filesystem::path& root, const std::string& level) {
  const auto spriteParent = root / "sprites" / "levels";
  const auto sceneParent = root / "scenes";
  return {spriteParent / level, spriteParent / ("." + level + ".new"),
          spriteParent / ("." + level + ".old"), sceneParent / (level + ".json"),
          sceneParent / ("." + level + ".json.new")};
}

// Leaves spritesOld alone, since putting that back is SwapIn's job.
void Discard(const Staging& s) {
  std::error_code ec;
  std::filesystem::remove_all(s.spritesNew, ec);
  std::filesystem::remove(s.sceneNew, ec);
}

std::string WriteSprites(const Staging& s, const LevelArt& art, LevelWrite& out) {
  std::error_code ec;
  // Clears what an interrupted run left, or its extra pieces would be swapped in too.
  std::filesystem::remove_all(s.spritesNew, ec);
  std::filesystem::create_directories(s.spritesNew, ec);
  if (ec) return "cannot make " + s.spritesNew.string() + ": " + ec.message();
  for (const PieceArt& piece : art.pieces) {
    // "levels/Level_01/piece_1" becomes piece_1.png.
    const auto file =
        s.spritesNew / (std::filesystem::path(piece.sprite).filename().string() + ".png");
    std::string why;
    if (!WritePng(piece.image, file, &why)) return why;
    out.spriteBytes += std::filesystem::file_size(file, ec);
    ++out.files;
  }
  return {};
}

std::string WriteScene(const Staging& s, const engine::Json& scene) {
  std::error_code ec;
  std::filesystem::create_directories(s.sceneNew.parent_path(), ec);
  std::ofstream file(s.sceneNew, std::ios::binary | std::ios::trunc);
  file << SceneText(scene);
  // Closed before the test so that a failure flushing the last bytes is caught; a failed open
  // shows here too.
  file.close();
  if (!file) return "cannot write " + s.sceneNew.string();
  return {};
}

std::string SwapIn(const Staging& s) {
  std::error_code ec;
  std::filesystem::remove_all(s.spritesOld, ec);
  // A level built for the first time has no folder to move aside.
  if (std::filesystem::exists(s.sprites)) std::filesystem::rename(s.sprites, s.spritesOld, ec);
  if (ec) return "cannot move " + s.sprites.string() + " aside: " + ec.message();
  std::filesystem::rename(s.spritesNew, s.sprites, ec);
  if (ec) {
    // A separate code keeps `ec` holding the original failure for the message.
    std::error_code back;
    std::filesystem::rename(s.spritesOld, s.sprites, back);
    return "cannot put " + s.sprites.string() + " in place: " + ec.message();
  }
  std::filesystem::rename(s.sceneNew, s.scene, ec);
  if (ec) {
    std::error_code back;
    // The new folder must go first, as a directory cannot be renamed onto one that has files in
    // it.
    std::filesystem::remove_all(s.sprites, back);
    std::filesystem::rename(s.spritesOld, s.sprites, back);
    return "cannot put " + s.scene.string() + " in place: " + ec.message();
  }
  std::filesystem::remove_all(s.spritesOld, ec);
  return {};
}

}  // namespace

LevelWrite WriteLevel(const std::filesystem::path& contentRoot, const std::string& level,
                      const LevelArt& art, const engine::Json& scene) {
  LevelWrite out;
  const Staging s = PathsOf(contentRoot, level);
  std::string error = WriteSprites(s, art, out);
  if (error.empty()) error = WriteScene(s, scene);
  if (error.empty()) error = SwapIn(s);
  if (!error.empty()) {
    // Whichever step failed, the staged copies are removed.
    Discard(s);
    out.error = error;
  }
  return out;
}

}  // namespace piecewise::levels
