/*
 * Ties the torn-paper kind into the level tools: it reads the recipe's fields, passes the making
 * of art and scene on, and plays a finished level through CheckPlay. PlaySolution first has
 * StartFault measure the board as it lies, then sends one loose piece after another home with
 * DragHome. These checks answer with a string that is empty on success and otherwise says what
 * went wrong.
 */
#include "tools/levels/torn_paper/torn_paper_kind.h"

#include <algorithm>
#include <cstdio>

#include "engine/content.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/minigames/torn_paper/minigame01.h"
#include "tools/levels/check_play.h"
#include "tools/levels/torn_paper/art.h"
#include "tools/levels/torn_paper/board_check.h"
#include "tools/levels/torn_paper/recipe.h"
#include "tools/levels/torn_paper/scene.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Presses the piece, drags it so that it comes to rest on its right place, and lets go.
std::string DragHome(CheckPlay& play, DrageableObject_01& piece, Vec2 press) {
  const Vec2 world = piece.gameObject().position().xy();
  // The piece moves by the screen distance between its position and its home, wherever it was
  // pressed: with home 90 pixels to the right, a press 20 pixels off centre also ends 90 pixels to
  // the right, in steps of at most 15.
  const Vec2 from = press;
  // The press point keeps its place on the piece all the way home.
  const Vec2 to = from + (CheckPlay::ToScreen(piece.InitPos.xy()) - CheckPlay::ToScreen(world));
  // At least six steps, so that even a short way home is a drag and not a jump.
  play.DragAlong({from, to}, std::min(kDragStepPixels, (to - from).Length() / 6));
  // The controller's own verdict counts here, not the distance left to the right place.
  if (!piece.isDone) {
    const Vec2 at = piece.gameObject().position().xy();
    char why[160];
    std::snprintf(why, sizeof why, "%s let go at (%.2f, %.2f) did not snap to (%.2f, %.2f)",
                  piece.gameObject().name().c_str(), at.x, at.y, piece.InitPos.x, piece.InitPos.y);
    return why;
  }
  return {};
}

// The board as the level lies at the start, its sprites read back from their files; empty
// when it keeps to the board's rules, else why not.
std::string StartFault(const Minigame01& controller) {
  std::vector<Image> images;
  // The board keeps pointers to these images. Without the room reserved up front, a growing vector
  // would move them and leave the earlier pointers dangling.
  images.reserve(controller.ListTarget.size());
  std::vector<BoardPiece> board;
  for (const auto& piece : controller.ListTarget) {
    // Also turns away null entries, before anything below dereferences them.
    if (!piece || !piece->sprRenderer) return "a piece of the list has no sprite renderer";
    const engine::GameObject& o = piece->gameObject();
    const std::string sprite = piece->sprRenderer->sprite.name();
    std::string why;
    auto image = ReadImage(engine::Content::Root() / "sprites" / (sprite + ".png"), &why);
    if (!image) return o.name() + ": sprite \"" + sprite + "\": " + why;
    images.push_back(std::move(*image));
    board.push_back(
        {o.name(), &images.back(), piece->InitPos.xy(), {o.position().xy(), o.rotation()}});
  }
  return BoardFault(board);
}

}  // namespace

// The same names that ReadFields reads; a field added to one has to be added to the other.
std::vector<std::string> TornPaperKind::fields() const {
  return {"picture", "pieces", "tutorial", "distanceCheck"};
}

// Reading stops at the first field that fails, and the caller gets null instead of a half-filled
// recipe. The optional fields start from the struct's defaults, false and 7.
std::shared_ptr<const KindRecipe> TornPaperKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<TornPaperRecipe>();
  if (read.Picture("picture", r->picture) && read.Int("pieces", r->pieces, kFewestPieces, kMostPieces) &&
      read.Bool("tutorial", r->tutorial) && read.Int("distanceCheck", r->distanceCheck, 1, 20, true))
    return r;
  return nullptr;
}

LevelArt TornPaperKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeTornPaperArt(recipe, root);
}

// Passes no play area, so the scene is laid out in the default BoardArea().
LevelScene TornPaperKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeTornPaperScene(recipe, art);
}

// The blank alternative is as wide as the tutorial mark, so the columns after it line up. A line
// over 255 characters is cut off.
std::string TornPaperKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const TornPaperRecipe& r = recipe.as<TornPaperRecipe>();
  char line[256];
  std::snprintf(line, sizeof line, "%-10s %s  %2d pieces  %-22s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.pieces, r.picture.c_str(),
                r.tutorial ? "  tutorial" : "          ", w.files, w.spriteBytes / 1024);
  return line;
}

// The cast also accepts a class derived from Minigame01.
bool TornPaperKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame01*>(&controller) != nullptr;
}

std::vector<std::string> TornPaperKind::logSources() const {
  return {"Minigame01", "DrageableObject_01"};
}

std::string TornPaperKind::PlaySolution(CheckPlay& play) const {
  Minigame01& controller = play.controllerAs<Minigame01>();
  play.out().pieces = static_cast<int>(controller.ListTarget.size());
  if (std::string fault = StartFault(controller); !fault.empty()) return "at the start: " + fault;
  // Each pass brings one piece home or ends the check, so as many passes as pieces solve the
  // board.
  for (int placed = 0; placed < play.out().pieces; ++placed) {
    DrageableObject_01* next = nullptr;
    Vec2 press;
    // The search starts again from the front on every pass, because a piece covered earlier may
    // have come free once those above it went home.
    for (const auto& piece : controller.ListTarget)
      if (piece && !piece->isDone)
        if (auto at = play.PressPoint(piece->gameObject())) {
          next = piece.get();
          press = *at;
          break;
        }
    if (!next) return "no loose piece can be pressed: each is covered by another or by the screen";
    if (std::string error = DragHome(play, *next, press); !error.empty()) return error;
  }
  return {};
}

// Does not run StartFault, unlike PlaySolution. The number handed to the loop grows with the
// board: 6 pieces give 16.
std::string TornPaperKind::PlayHints(CheckPlay& play) const {
  Minigame01& controller = play.controllerAs<Minigame01>();
  play.out().pieces = static_cast<int>(controller.ListTarget.size());
  return play.HintLoop(2 * play.out().pieces + 4);
}

}  // namespace piecewise::levels
