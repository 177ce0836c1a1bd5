/*
 * Holds the puzzle kinds and answers lookups by recipe name or by loaded controller. Two lists own
 * the kinds: a fixed one built on first use, and one that AddedKind objects fill and empty.
 * LevelKinds joins them into plain pointers, built-in first, and every lookup walks that joined
 * list, so the first match wins.
 */
#include "tools/levels/level_kinds.h"

#include <algorithm>

#include "tools/levels/column_sort/column_sort_kind.h"
#include "tools/levels/join_pieces/join_pieces_kind.h"
#include "tools/levels/place_pieces/place_kind.h"
#include "tools/levels/match_columns/match_columns_kind.h"
#include "tools/levels/slide_into_place/slide_kind.h"
#include "tools/levels/row_order/row_order_kind.h"
#include "tools/levels/slide_strip/slide_strip_kind.h"
#include "tools/levels/scroll_texture/scroll_texture_kind.h"
#include "tools/levels/sort_pairs/sort_pairs_kind.h"
#include "tools/levels/torn_paper/torn_paper_kind.h"
#include "tools/levels/turn_tiles/turn_tiles_kind.h"
#include "tools/levels/turn_upright/turn_upright_kind.h"

namespace piecewise::levels {
namespace {

// The table: one line a kind.
std::vector<std::unique_ptr<LevelKind>> BuiltInKinds() {
  // Pushed one at a time because an initializer list would have to copy its unique_ptrs, which
  // cannot be copied. A new kind needs its include above and a line here.
  std::vector<std::unique_ptr<LevelKind>> kinds;
  kinds.push_back(std::make_unique<ColumnSortKind>());
  kinds.push_back(std::make_unique<TornPaperKind>());
  kinds.push_back(std::make_unique<SlideIntoPlaceKind>());
  kinds.push_back(std::make_unique<RowOrderKind>());
  kinds.push_back(std::make_unique<SlideStripKind>());
  kinds.push_back(std::make_unique<JoinPiecesKind>());
  kinds.push_back(std::make_unique<TurnTilesKind>());
  kinds.push_back(std::make_unique<TurnUprightKind>());
  kinds.push_back(std::make_unique<ScrollTextureKind>());
  kinds.push_back(std::make_unique<SortPairsKind>());
  kinds.push_back(std::make_unique<PlacePiecesKind>());
  kinds.push_back(std::make_unique<MatchColumnsKind>());
  return kinds;
}

const std::vector<std::unique_ptr<LevelKind>>& BuiltIn() {
  // Built once and kept until the program ends, so pointers to these kinds stay valid throughout.
  static const auto kinds = BuiltInKinds();
  return kinds;
}

std::vector<std::unique_ptr<LevelKind>>& Added() {
  static std::vector<std::unique_ptr<LevelKind>> kinds;
  return kinds;
}

}  // namespace

// The result is a snapshot that owns nothing: a pointer to an added kind dangles once its
// AddedKind is destroyed.
std::vector<const LevelKind*> LevelKinds() {
  std::vector<const LevelKind*> all;
  for (const auto& k : BuiltIn()) all.push_back(k.get());
  for (const auto& k : Added()) all.push_back(k.get());
  return all;
}

// An added kind that reuses a built-in name is not found here, since the built-in comes first.
const LevelKind* FindKind(const std::string& name) {
  for (const LevelKind* k : LevelKinds())
    if (k->name() == name) return k;
  return nullptr;
}

// Each kind is asked in turn, so two kinds should not both claim the same controller.
const LevelKind* KindPlaying(const Minigame& controller) {
  for (const LevelKind* k : LevelKinds())
    if (k->Plays(controller)) return k;
  return nullptr;
}

std::string KnownKindNames() {
  std::vector<std::string> names;
  for (const LevelKind* k : LevelKinds()) names.push_back(k->name());
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

// kind_ takes the address before the body moves ownership into the list; afterwards `kind` is
// empty.
AddedKind::AddedKind(std::unique_ptr<LevelKind> kind) : kind_(kind.get()) {
  Added().push_back(std::move(kind));
}

AddedKind::~AddedKind() {
  auto& added = Added();
  // Matching by address removes just this object's kind, even if another shares its name, so
  // AddedKind objects may end in any order. Erasing it also deletes the kind.
  added.erase(std::remove_if(added.begin(), added.end(),
                             [this](const auto& k) { return k.get() == kind_; }),
              added.end());
}

}  // namespace piecewise::levels
