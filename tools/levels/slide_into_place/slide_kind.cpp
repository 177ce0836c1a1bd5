/*
 * Ties the slide_into_place recipe kind to its art, its scene and its check play. ReadFields fills
 * a SlideRecipe that the art, scene and summary calls read back. PlaySolution looks up the loose
 * pieces afresh each round, finds one that PressOn can reach, drags it home and goes on until the
 * controller reports a win. Rounds are needed because a piece covered by another may become
 * reachable once that one has moved. An empty string means success, other text says what went
 * wrong.
 */
#include "tools/levels/slide_into_place/slide_kind.h"

#include <cstdio>
#include <optional>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/minigames/slide_into_place/minigame02_2.h"
#include "tools/levels/check_play.h"
#include "tools/levels/slide_into_place/recipe.h"
#include "tools/levels/slide_into_place/slide_level.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// How many points across a piece are tried; odd, so that they lie evenly on both sides of the
// middle.
constexpr int kPressGrid = 7;

// A point on the piece where a press reaches it and no other picture: pieces of one row
// may lie over each other.
std::optional<Vec2> PressOn(const MG02_Draggeable2& piece) {
  // The hit must be the piece's own object, so a point where another graphic answers is passed
  // over.
  const engine::GameObject& o = piece.gameObject();
  const engine::Rect r = engine::RectOf(o);
  const Vec2 centre = o.position().xy();
  for (int i = 0; i < kPressGrid; ++i) {
    // From the middle outwards, across the piece's width, along its middle line.
    const int step = (i % 2 ? 1 : -1) * ((i + 1) / 2);
    // i from 0 to 6 gives steps 0, 1, -1, 2, -2, 3, -3. The outermost lies 0.9 x 3 / 7, about 0.39
    // of the width, from the middle, which is still inside the piece's edge at 0.5.
    const Vec2 world{centre.x + r.w * 0.9f * static_cast<float>(step) / kPressGrid, centre.y};
    const Vec2 at = CheckPlay::ToScreen(world);
    if (engine::Graphic* hit = engine::HitTestUi(at); hit && &hit->gameObject() == &o) return at;
  }
  return std::nullopt;
}

// Empty references and pieces already done are left out. The pointers are borrowed from the level,
// so the list is made again for each round.
std::vector<MG02_Draggeable2*> Loose(const Minigame02_2& controller) {
  std::vector<MG02_Draggeable2*> loose;
  for (const auto& piece : controller.listDraggeable)
    if (piece && !piece->isDone) loose.push_back(piece.get());
  return loose;
}

}  // namespace

std::vector<std::string> SlideIntoPlaceKind::fields() const {
  return {"picture", "rows", "columns", "snapPixels", "tutorial"};
}

// Stops at the first field that fails and returns null; optional fields left out keep
// SlideRecipe's defaults. rows and columns are at least 1, so a recipe that passes has at least
// one piece.
std::shared_ptr<const KindRecipe> SlideIntoPlaceKind::ReadFields(RecipeFields& read) const {
  auto s = std::make_shared<SlideRecipe>();
  if (!read.Picture("picture", s->picture) || !read.Int("rows", s->rows, 1, 6) ||
      !read.Int("columns", s->columns, 1, 3, true) ||
      !read.Int("snapPixels", s->snapPixels, 10, 80, true) || !read.Bool("tutorial", s->tutorial))
    return nullptr;
  return s;
}

LevelArt SlideIntoPlaceKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeSlideArt(recipe, root);
}

LevelScene SlideIntoPlaceKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeSlideScene(recipe, art);
}

std::string SlideIntoPlaceKind::Summary(const LevelRecipe& recipe, const LevelWrite& written) const {
  const SlideRecipe& s = recipe.as<SlideRecipe>();
  char line[256];
  // Cut at 255 characters if the names are long. %ju needs spriteBytes to be a uintmax_t, and KB
  // are rounded down.
  std::snprintf(line, sizeof line, "%-10s %s  %d x %d pieces, snap %d px%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.rows, s.columns, s.snapPixels,
                s.tutorial ? ", tutorial" : "", written.files, written.spriteBytes / 1024);
  return line;
}

// The pointer form of the cast answers null for another controller instead of throwing.
bool SlideIntoPlaceKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame02_2*>(&controller) != nullptr;
}

std::vector<std::string> SlideIntoPlaceKind::logSources() const {
  return {"Minigame02_2", "MG02_Draggeable2", "MG02_DropZone2"};
}

std::string SlideIntoPlaceKind::PlaySolution(CheckPlay& play) const {
  Minigame02_2& controller = play.controllerAs<Minigame02_2>();
  play.out().pieces = static_cast<int>(controller.listDraggeable.size());
  // Each round either brings one piece home or returns an error, so the loose list shrinks and the
  // loop ends.
  while (!controller.won()) {
    const std::vector<MG02_Draggeable2*> loose = Loose(controller);
    if (loose.empty()) return "every piece is in place but the level is not won";
    MG02_Draggeable2* piece = nullptr;
    std::optional<Vec2> press;
    // Takes the first loose piece in list order that can be pressed; press keeps the point found
    // for it.
    for (MG02_Draggeable2* p : loose)
      if ((press = PressOn(*p))) {
        piece = p;
        break;
      }
    // None can be reached: name the first loose piece and whatever answers a press at its middle.
    if (!piece) {
      const engine::GameObject& first = loose.front()->gameObject();
      engine::Graphic* hit = engine::HitTestUi(CheckPlay::ToScreen(first.position().xy()));
      return first.name() + " cannot be pressed: " +
             (hit ? hit->gameObject().name() : std::string("nothing")) + " lies over it";
    }
    // The way home is measured from the piece's position and not from the press point, which may
    // lie off its middle.
    const float dx = piece->rightPos.x - piece->gameObject().position().x;
    // Subtracting the screen point of the origin leaves the scaled step alone.
    const Vec2 shift = CheckPlay::ToScreen({dx, 0}) - CheckPlay::ToScreen({0, 0});
    // The finger keeps its height, as pieces move sideways. The drag below goes in steps of a
    // sixth of the way, at least 1 pixel and at most kDragStepPixels: 30 pixels asks for steps of
    // 5, while 3 pixels asks for 0.5 and gets 1.
    const Vec2 target{press->x + shift.x, press->y};
    // Sideways onto the place, held there for a fixed step, and let go.
    play.DragAlong({*press, target, target},
                   std::min(kDragStepPixels, std::max(1.0f, (target - *press).Length() / 6)));
    if (std::string error = play.Settle(); !error.empty()) return error;
    // Reports where the piece ended up and whether a zone lay under it, which tells a missed
    // distance from a missed zone.
    if (!piece->isDone)
      return piece->gameObject().name() + " let go at x " +
             std::to_string(piece->gameObject().position().x) + " for its place at x " +
             std::to_string(piece->rightPos.x) + " did not snap there" +
             (piece->ZoneUnder() ? "" : " (it lies over no target zone)");
  }
  return {};
}

std::string SlideIntoPlaceKind::PlayHints(CheckPlay& play) const {
  Minigame02_2& controller = play.controllerAs<Minigame02_2>();
  play.out().pieces = static_cast<int>(controller.listDraggeable.size());
  // One hint more than there are pieces: 3 pieces pass 4.
  return play.HintLoop(play.out().pieces + 1);
}

}  // namespace piecewise::levels
