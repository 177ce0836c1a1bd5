/*
 * Ties the pair-sorting kind into the level tools: it reads the recipe's fields, hands art and
 * scene to their makers, and plays a finished level to check it. The solution check turns the
 * controller's zones into a board, asks the solver for moves and carries each one out with the
 * pointer, stopping at the first that goes wrong. Throughout the checks an empty string means
 * success and other text is the failure.
 */
#include "tools/levels/sort_pairs/sort_pairs_kind.h"

#include <cstdio>

#include "engine/scene/game_object.h"
#include "game/minigames/sort_pairs/minigame09.h"
#include "tools/levels/check_play.h"
#include "tools/levels/sort_pairs/art.h"
#include "tools/levels/sort_pairs/recipe.h"
#include "tools/levels/sort_pairs/scene.h"
#include "tools/levels/sort_pairs/solver.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Needs at least as many entries as the largest pair count, 10, because ReadFields copies the
// first entries, one a pair, without checking the length.
const std::vector<std::string> kDefaultPictures = {
    "pictures/cherries",  "pictures/fish",    "pictures/owl", "pictures/sailboat",
    "pictures/pineapple", "pictures/car",     "pictures/cow", "pictures/house",
    "pictures/sunflower", "pictures/elephant"};

// Keeps zones and slots in their order, so the indices in a solver's move point straight back at
// the live zones and slots.
PairBoard BoardOf(const std::vector<MG09_Dropzone*>& zones) {
  PairBoard board;
  for (const MG09_Dropzone* zone : zones) {
    board.emplace_back();
    for (const MG09_Slot& slot : zone->ListSlot())
      board.back().push_back(slot.child ? slot.child->type : 0);
  }
  return board;
}

// References that no longer lead to a zone are dropped, so zone numbers count within this list,
// not within the controller's own. The board and the moves must both use the same list.
std::vector<MG09_Dropzone*> Zones(Minigame09& controller) {
  std::vector<MG09_Dropzone*> zones;
  for (const auto& ref : controller.dropzones)
    if (MG09_Dropzone* zone = ref.get()) zones.push_back(zone);
  return zones;
}

// Plays one move as a player would, and needs the item to be free to press at its present place.
std::string Carry(CheckPlay& play, MG09_DragableItem& item, MG09_Dropzone& to) {
  const auto press = play.PressPoint(item.gameObject());
  if (!press) return item.gameObject().name() + " cannot be pressed: something else lies over it";
  const Vec2 target = CheckPlay::ToScreen(to.gameObject().position().xy());
  // The last leg is held still over the zone for one fixed step before the release.
  play.DragAlong({*press, target, target});
  if (std::string error = play.Settle(); !error.empty()) return error;
  // The drag may run to its end and still leave the item elsewhere, so the parent zone is what
  // proves the move.
  if (item.dropzoneParent.get() != &to)
    return item.gameObject().name() + " let go over " + to.gameObject().name() +
           " did not land there";
  return {};
}

}  // namespace

std::vector<std::string> SortPairsKind::fields() const {
  return {"pairs", "tutorial", "pictures"};
}

std::shared_ptr<const KindRecipe> SortPairsKind::ReadFields(RecipeFields& read) const {
  auto s = std::make_shared<SortPairsRecipe>();
  // The pair count has to be read and bounded first: it sets how many default pictures are copied
  // and how many the recipe must name.
  if (!read.Int("pairs", s->pairs, 2, 10) || !read.Bool("tutorial", s->tutorial)) return nullptr;
  s->pictures.assign(kDefaultPictures.begin(), kDefaultPictures.begin() + s->pairs);
  if (!read.Pictures("pictures", s->pictures, s->pairs, true)) return nullptr;
  return s;
}

LevelArt SortPairsKind::MakeArt(const LevelRecipe& recipe,
                                const std::filesystem::path& root) const {
  return MakeSortPairsArt(recipe, root);
}

LevelScene SortPairsKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeSortPairsScene(recipe, art);
}

std::string SortPairsKind::Summary(const LevelRecipe& recipe, const LevelWrite& written) const {
  const SortPairsRecipe& s = recipe.as<SortPairsRecipe>();
  char line[256];
  // A line over 255 characters is cut off, and sizes round down: 2047 bytes show as 1 KB.
  std::snprintf(line, sizeof line, "%-10s %s  %d pairs in %d zones%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.pairs, s.zones(),
                s.tutorial ? ", tutorial" : "", written.files, written.spriteBytes / 1024);
  return line;
}

bool SortPairsKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame09*>(&controller) != nullptr;
}

std::vector<std::string> SortPairsKind::logSources() const {
  return {"Minigame09", "MG09_"};
}

std::string SortPairsKind::PlaySolution(CheckPlay& play) const {
  Minigame09& controller = play.controllerAs<Minigame09>();
  const std::vector<MG09_Dropzone*> zones = Zones(controller);
  const PairBoard board = BoardOf(zones);
  // Set before the search, so that the count is reported even when no solution is found.
  play.out().pieces = static_cast<int>(controller.dragableItems.size());
  const auto moves = SolvePairs(board);
  if (!moves) return "no way to sort the board as it is stored was found";
  for (const PairMove& m : *moves) {
    if (controller.won()) break;
    MG09_Dropzone& from = *zones[static_cast<std::size_t>(m.zone)];
    // The item is looked up live at each move. The solver's slot numbers stay right as long as the
    // game fills the first free slot, as AfterMove does.
    MG09_DragableItem* item = from.ListSlot()[static_cast<std::size_t>(m.slot)].child.get();
    if (!item)
      return from.gameObject().name() + " has no item in slot " + std::to_string(m.slot + 1);
    if (std::string error = Carry(play, *item, *zones[static_cast<std::size_t>(m.to)]);
        !error.empty())
      return error;
  }
  return {};
}

std::string SortPairsKind::PlayHints(CheckPlay& play) const {
  Minigame09& controller = play.controllerAs<Minigame09>();
  play.out().pieces = static_cast<int>(controller.dragableItems.size());
  // Two items make a pair, so 6 items allow 3 + 1 = 4 hints.
  return play.HintLoop(static_cast<int>(controller.dragableItems.size() / 2) + 1);
}

}  // namespace piecewise::levels
