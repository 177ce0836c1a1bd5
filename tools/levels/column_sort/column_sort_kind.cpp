/*
 * Ties the column-sorting game to the level tools, from recipe to finished check. ReadFields turns
 * a recipe into a ColumnSortRecipe, which the art, scene and summary steps take as already
 * validated. For a loaded level, BoardOf copies the game's columns into plain numbers for
 * SolveColumns, and PlaySolution carries out the moves found with Drag, through the pointer.
 * ProveDeals puts further random deals to the same solver without playing them, while PlayHints
 * wins by hints alone. The checks return an empty string for success and otherwise the first
 * reason for failure.
 */
#include "tools/levels/column_sort/column_sort_kind.h"

#include <cstdio>

#include "engine/content.h"
#include "engine/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_hit_test.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/contract/hint_question.h"
#include "tools/levels/check_play.h"
#include "tools/levels/column_sort/art.h"
#include "tools/levels/column_sort/item_size.h"
#include "tools/levels/column_sort/look_alike.h"
#include "tools/levels/column_sort/recipe.h"
#include "tools/levels/column_sort/scene.h"
#include "tools/levels/column_sort/solver.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Deals proven for a level dealt at every start: the one played (seed 1) and the others.
constexpr int kDealsProved = 50;
// DealsToProve asks for 49 deals, so the seeds run from 2 to 50.
constexpr std::uint64_t kFirstProvedSeed = 2;

// ReadFields copies the first `kinds` entries, so there must be at least as many as the largest
// number of kinds it accepts, 6. The order decides which pictures a small level gets.
const std::vector<std::string> kDefaultPictures = {"pictures/cherries",  "pictures/fish",
                                                   "pictures/grapes",    "pictures/elephant",
                                                   "pictures/pineapple", "pictures/sheep"};
// The fewest moves a band may ask for: more than the searches behind it can prove.
constexpr int kMostFewestMoves = 40;

// "fewestMoves": [least, most], whole numbers from 1 to kMostFewestMoves.
bool ReadBand(RecipeFields& read, ColumnSortRecipe& s) {
  // A recipe without the field leaves the band in `s` as it was, which is not an error.
  if (!read.Has("fewestMoves")) return true;
  const auto& band = read.doc()["fewestMoves"];
  const bool pair = band.is_array() && band.size() == 2 && band[0].is_number_integer() &&
                    band[1].is_number_integer();
  // The numbers are taken out only once the shape is known to be right; otherwise both stay 0 and
  // the message below shows the field as written. [12, 20] and [5, 5] pass, while [20, 12], [0, 5]
  // and [12, 41] are refused.
  const int least = pair ? band[0].get<int>() : 0, most = pair ? band[1].get<int>() : 0;
  if (!pair || least < 1 || most < least || most > kMostFewestMoves)
    return read.Fail("fewestMoves", "expected [least, most], whole numbers from 1 to " +
                                        std::to_string(kMostFewestMoves) + ", least first, not " +
                                        band.dump());
  s.fewestLeast = least;
  s.fewestMost = most;
  return true;
}

// The board as the columns hold it, and each column's slots.
struct Board {
  // One list a column, in the order of the game's own list; the last entry is the item that Drag
  // would take.
  std::vector<std::vector<int>> kinds;
  // Counted from the column's slot positions and not from the recipe, so the solver works with the
  // scene as it was loaded.
  std::vector<int> capacity;
  int items = 0;
};

// Keeps the order of `columns`, so an index in the board, and in a move the solver makes from it,
// is also an index into that vector.
Board BoardOf(const std::vector<MG04_DropZone*>& columns) {
  Board b;
  for (MG04_DropZone* c : columns) {
    b.kinds.emplace_back();
    for (const auto& item : c->ListChildren) b.kinds.back().push_back(item->type);
    b.capacity.push_back(static_cast<int>(c->ListInitPosition.size()));
    b.items += static_cast<int>(c->ListChildren.size());
  }
  return b;
}

// Moves the last item of `from` to the next free place of `to` and waits for the result. Empty
// when the item ended up there, else the reason.
std::string Drag(CheckPlay& play, MG04_DropZone& from, MG04_DropZone& to) {
  MG04_DraggeableItem* item = from.ListChildren.empty() ? nullptr : from.ListChildren.back().get();
  if (!item) return from.gameObject().name() + " has no item to move";
  const Vec2 press = CheckPlay::ToScreen(item->gameObject().position().xy());
  engine::Graphic* hit = engine::HitTestUi(press);
  // The hit must be the item's own object, since a press that reaches something else would drag
  // that or nothing.
  if (!hit || &hit->gameObject() != &item->gameObject())
    return item->gameObject().name() + " cannot be pressed: something else lies over it";
  // The number of items already held serves as the index of the next slot: a column holding 2 is
  // asked for slot 2, counted from 0.
  const Vec2 target =
      CheckPlay::ToScreen(to.SlotPosition(static_cast<int>(to.ListChildren.size())).xy());
  // Dividing by 6 spreads a short drag over about six frames: 120 px goes in steps of 20. From 270
  // px on the usual limit of 45 applies, so 600 px takes 14 steps.
  play.DragAlong({press, target}, std::min(kDragStepPixels, (target - press).Length() / 6));
  if (std::string error = play.Settle(); !error.empty()) return error;
  // Asked after settling, and of the item's parent column rather than its position, because that
  // is what tells whether the game accepted the drop.
  if (item->DropZoneParent.get() != &to)
    return item->gameObject().name() + " let go over " + to.gameObject().name() +
           " did not land there";
  return {};
}

// Every item of the level as the player sees it: its picture over its rectangle.
std::string ItemsShowBigEnough(const Minigame04& controller) {
  for (MG04_DraggeableItem* item : controller.SceneItems()) {
    engine::GameObject& o = item->gameObject();
    const auto* rect = o.GetComponent<engine::RectTransform>();
    const auto* image = o.GetComponent<engine::Image>();
    if (!rect || !image) return o.name() + " has no picture over a rectangle";
    const std::string& sprite = image->sprite.name();
    std::string why;
    // Reads the sprite file from the content folder, so the test covers the picture the level
    // really loads, at the size its rectangle has in the scene.
    const auto picture = ReadImage(engine::Content::Root() / "sprites" / (sprite + ".png"), &why);
    if (!picture) return o.name() + ": sprite \"" + sprite + "\": " + why;
    const engine::Rect r = rect->rect();
    if (std::string small = ItemTooSmall(*picture, {r.w, r.h}, o.name() + " (\"" + sprite + "\")");
        !small.empty())
      return small;
  }
  return {};
}

}  // namespace

// These are the names that ReadFields and ReadBand look up; a new field has to be added in both
// places.
std::vector<std::string> ColumnSortKind::fields() const {
  return {"kinds",       "capacity", "perKind",  "spare",   "autoConfuse",
          "fewestMoves", "look",     "tutorial", "pictures"};
}

// Returns null as soon as a field is refused, with the reason left in `read`. The order matters:
// later defaults and limits rest on fields read earlier.
std::shared_ptr<const KindRecipe> ColumnSortKind::ReadFields(RecipeFields& read) const {
  auto s = std::make_shared<ColumnSortRecipe>();
  if (!read.Int("kinds", s->kinds, 2, 6) || !read.Int("capacity", s->capacity, 3, 5)) return nullptr;
  // Full columns are the default, so this has to follow the reading of capacity and come before
  // perKind is read.
  s->perKind = s->capacity;
  if (!ReadBand(read, *s)) return nullptr;
  // A level kept to a band of moves is played as it was dealt here.
  if (s->hasBand()) s->autoConfuse = false;
  if (!read.Int("perKind", s->perKind, 1, s->capacity, true) ||
      !read.Int("spare", s->spare, 0, 2, true) || !read.Bool("autoConfuse", s->autoConfuse) ||
      !read.OneOf("look", s->look, {"tube", "jar", "shelf"}) || !read.Bool("tutorial", s->tutorial))
    return nullptr;
  // The band has already switched autoConfuse off above, so this is reached when the recipe itself
  // sets it to true.
  if (s->autoConfuse && s->hasBand()) {
    read.Fail("autoConfuse",
              "a level dealt anew at every start cannot keep to fewestMoves: leave autoConfuse "
              "out or false");
    return nullptr;
  }
  if (s->autoConfuse && s->tutorial) {
    read.Fail("tutorial",
              "the hand shows a move of the stored arrangement, and a level dealt anew at every "
              "start has none: set autoConfuse false");
    return nullptr;
  }
  // At least one slot must stay free: 16 items in 4 columns of 4 are refused, while a fifth column
  // leaves 4 places to move through.
  if (s->kinds * s->perKind >= s->columns() * s->capacity) {
    read.Fail("spare",
              "every slot would be taken, so no item could move: add a spare column or lower "
              "perKind");
    return nullptr;
  }
  s->pictures.assign(kDefaultPictures.begin(), kDefaultPictures.begin() + s->kinds);
  if (!read.Pictures("pictures", s->pictures, s->kinds, true)) return nullptr;
  // Comes last because it needs the final list, whether the pictures are the defaults or the
  // recipe's own.
  if (auto alike = FindLookAlikes(s->pictures)) {
    read.Fail("pictures", "\"" + alike->first + "\" and \"" + alike->second +
                              "\" look too much alike to share a level");
    return nullptr;
  }
  return s;
}

LevelArt ColumnSortKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  return MakeColumnSortArt(recipe, root);
}

LevelScene ColumnSortKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  return ComposeColumnSortScene(recipe, art);
}

std::string ColumnSortKind::Summary(const LevelRecipe& recipe, const LevelWrite& written) const {
  const ColumnSortRecipe& s = recipe.as<ColumnSortRecipe>();
  char band[48] = "";
  if (s.hasBand())
    std::snprintf(band, sizeof band, ", %d to %d moves", s.fewestLeast, s.fewestMost);
  char line[320];
  // snprintf cuts a line that is too long for the buffer instead of writing past it. The size is
  // divided in whole numbers, so 2047 bytes show as 1 KB.
  std::snprintf(line, sizeof line,
                "%-10s %s  %d kinds x %d in %d columns of %d, %-5s %s%s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), s.kinds, s.perKind, s.columns(),
                s.capacity, s.look.c_str(), s.autoConfuse ? "dealt at start" : "stored arrangement",
                band, s.tutorial ? ", tutorial" : "", written.files, written.spriteBytes / 1024);
  return line;
}

// The play and proof methods below cast the controller by reference, which throws std::bad_cast
// for another game, so they need a controller for which this is true.
bool ColumnSortKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame04*>(&controller) != nullptr;
}

std::vector<std::string> ColumnSortKind::logSources() const {
  return {"Minigame04", "MG04_"};
}

std::string ColumnSortKind::PlaySolution(CheckPlay& play) const {
  Minigame04& controller = play.controllerAs<Minigame04>();
  const std::vector<MG04_DropZone*> columns = controller.SceneColumns();
  const Board board = BoardOf(columns);
  play.out().pieces = board.items;
  if (std::string small = ItemsShowBigEnough(controller); !small.empty()) return small;
  // The whole plan is made from the board before the first move. It holds only while each drag
  // lands as planned, which is why the loop below stops at the first error.
  const auto moves = SolveColumns(board.kinds, board.capacity);
  if (!moves) return "no way to sort the board as it was dealt was found";
  for (const SortMove& m : *moves) {
    // The game may count the level as won before the plan is used up, and the remaining moves are
    // then left out.
    if (controller.won()) break;
    const std::string error = Drag(play, *columns[static_cast<std::size_t>(m.from)],
                                   *columns[static_cast<std::size_t>(m.to)]);
    if (!error.empty()) return error;
  }
  return {};
}

int ColumnSortKind::DealsToProve(const Minigame& controller) const {
  // A stored arrangement is the same at every start, so it has no further deals to prove.
  return dynamic_cast<const Minigame04&>(controller).autoConfuse ? kDealsProved - 1 : 0;
}

std::string ColumnSortKind::ProveDeals(CheckPlay& play, int deals) const {
  Minigame04& controller = play.controllerAs<Minigame04>();
  for (int k = 0; k < deals; ++k) {
    const std::uint64_t seed = kFirstProvedSeed + static_cast<std::uint64_t>(k);
    // Seeding right before the deal ties the board to this one number, so a seed named in an error
    // can be dealt again.
    engine::Random::Seed(seed);
    controller.Deal();
    const Board board = BoardOf(controller.SceneColumns());
    if (controller.IsWin()) return "seed " + std::to_string(seed) + " deals a sorted board";
    // The solver's moves are not played here; it is enough that it finds some.
    if (!SolveColumns(board.kinds, board.capacity))
      return "seed " + std::to_string(seed) + " deals a board no moves sort";
  }
  return {};
}

std::string ColumnSortKind::PlayHints(CheckPlay& play) const {
  Minigame04& controller = play.controllerAs<Minigame04>();
  for (MG04_DropZone* c : controller.SceneColumns())
    play.out().pieces += static_cast<int>(c->ListChildren.size());
  int asked = 0;
  // Stands in for the player by answering OK at once, and counts the questions.
  HintQuestion::Set([&asked](const std::string&, HintQuestion::Answer answer, bool) {
    ++asked;
    answer(HintAnswer::OK);
  });
  // One hint more than there are columns is allowed, so 6 columns give up to 7 hints before the
  // loop reports the level as not won.
  std::string error = play.HintLoop(static_cast<int>(controller.SceneColumns().size()) + 1);
  // The handler refers to the local `asked`, so it has to be taken out before this method returns,
  // also after an error.
  HintQuestion::Set({});
  // Compared only when the loop succeeded, so that an earlier error is not replaced. The two
  // counts agree when there was one question for each hint.
  if (error.empty() && asked != play.out().hints) return "a hint was carried out without its question";
  return error;
}

}  // namespace piecewise::levels
