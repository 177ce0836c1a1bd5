/*
 * Runs the column-sorting puzzle: it deals the items, recognizes the win and carries out hints.
 * Awake deals or takes the scene as it stands, and from then on a landing leads to PlayerMoved and
 * the end of the drag to CheckWin. ListDropZone is what IsWin inspects; ListDragItems holds the
 * items that no hint has gathered yet. A confirmed hint gathers one kind into the column at
 * hintIndex, deals the remaining items over later columns and advances hintIndex, so hints build
 * on each other.
 */
#include "game/minigames/column_sort/minigame04.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "game/minigames/contract/hint_question.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame04)

namespace {

// Counts child objects rather than ListChildren, because during a deal the lists still describe
// the old arrangement.
int ItemsIn(const MG04_DropZone& column) {
  int n = 0;
  for (const auto& child : column.gameObject().children())
    if (!child->IsDestroyed() && child->GetComponent<MG04_DraggeableItem>()) ++n;
  return n;
}

// On a tie the earlier column wins; the result is null only when there are no columns.
MG04_DropZone* Emptiest(const std::vector<MG04_DropZone*>& columns) {
  MG04_DropZone* best = nullptr;
  for (MG04_DropZone* c : columns)
    if (!best || c->ListChildren.size() < best->ListChildren.size()) best = c;
  return best;
}

}  // namespace

std::string Minigame04::Where() const {
  return "Minigame04 on " + engine::World::PathOf(gameObject());
}

std::vector<MG04_DropZone*> Minigame04::SceneColumns() const {
  return engine::ComponentsInSceneOf<MG04_DropZone>(gameObject());
}

std::vector<MG04_DraggeableItem*> Minigame04::SceneItems() const {
  return engine::ComponentsInSceneOf<MG04_DraggeableItem>(gameObject());
}

void Minigame04::Awake() {
  Minigame::Awake();
  if (autoConfuse) Deal();
  else TakeStock();
}

void Minigame04::Deal() {
  if (SceneItems().empty()) {  // nothing to deal yet (a level being laid out)
    TakeStock();
    return;
  }
  // A deal can come out sorted; the player must never be handed a level already won.
  int deals = 1;
  // The first Confuse counts as a deal: with a limit of 3, it is followed by at most two more.
  // Confuse rebuilds the lists that IsWin reads.
  for (Confuse(); IsWin() && deals < kMostDeals; ++deals) Confuse();
  if (IsWin())
    engine::Log::Error(Where() + ": every one of " + std::to_string(kMostDeals) +
                       " deals came out sorted; the level starts won");
  TakeStock();
}

// Lists every item found in the scene as ungathered, the state from which the first hint starts.
void Minigame04::TakeStock() {
  ListDropZone.clear();
  for (MG04_DropZone* c : SceneColumns()) ListDropZone.emplace_back(c);
  ListDragItems.clear();
  for (MG04_DraggeableItem* item : SceneItems()) ListDragItems.emplace_back(item);
}

void Minigame04::Start() {
  Minigame::Start();
  // A fallback for when Awake found no columns: the controller's direct children are tried.
  if (!ListDropZone.empty()) return;
  for (const auto& child : gameObject().children())
    if (auto* column = child->GetComponent<MG04_DropZone>()) ListDropZone.emplace_back(column);
}

void Minigame04::Confuse() {
  std::vector<MG04_DropZone*> candidates;
  for (MG04_DropZone* c : SceneColumns())
    if (c->count > 0) candidates.push_back(c);
  std::vector<MG04_DraggeableItem*> pending = SceneItems();
  // All items leave their columns first, so that ItemsIn counts only what this deal has placed and
  // the old arrangement takes up no room.
  for (MG04_DraggeableItem* item : pending) item->gameObject().SetParent(&gameObject(), true);
  const std::vector<MG04_DropZone*> all = SceneColumns();
  for (std::size_t i = 0; i < pending.size(); ++i) {
    if (candidates.empty()) {
      // More items than slots: the rest go where there are fewest, above the slots.
      engine::Log::Error(Where() + ": the level has " + std::to_string(pending.size()) +
                         " items but room for only " + std::to_string(i) +
                         "; the others are stacked above the columns");
      // Goes on with the outer loop's i, so items already placed are not moved again. The fewest
      // are counted anew for each item, which spreads the surplus.
      for (; i < pending.size(); ++i) {
        MG04_DropZone* fewest = nullptr;
        for (MG04_DropZone* c : all)
          if (!fewest || ItemsIn(*c) < ItemsIn(*fewest)) fewest = c;
        if (fewest) pending[i]->gameObject().SetParent(&fewest->gameObject(), true);
      }
      break;
    }
    const int drawn = engine::Random::Range(0, static_cast<int>(candidates.size()));
    MG04_DropZone* column = candidates[static_cast<std::size_t>(drawn)];
    pending[i]->gameObject().SetParent(&column->gameObject(), true);
    // A column leaves the draw as soon as it is full, so whatever remains in candidates has room.
    if (ItemsIn(*column) >= column->count) candidates.erase(candidates.begin() + drawn);
  }
  ListDropZone.clear();
  for (MG04_DropZone* c : all) {
    ListDropZone.emplace_back(c);
    // Only the parents have changed so far; this brings the lists, owners, positions and drag
    // permission into line with them.
    c->SaveInitPosition();
  }
}

// Wins when each column holds a single kind and no kind is spread over two columns. Columns need
// not be full: {1,1}, {2,2,2}, {} wins, while {1,1}, {1}, {2,2,2} does not.
bool Minigame04::IsWin() const {
  std::vector<int> kinds;
  for (const auto& ref : ListDropZone) {
    const MG04_DropZone* column = ref.get();
    if (!column) continue;
    if (!column->IsFullType()) return false;
    if (column->ListChildren.empty() || !column->ListChildren.front()) continue;
    const int kind = column->ListChildren.front()->type;
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return false;
    kinds.push_back(kind);
  }
  return true;
}

void Minigame04::CheckWin() {
  if (IsWin()) OnWin();
}

void Minigame04::PlayerMoved() {
  TakeTutorialAway();
}

void Minigame04::TakeTutorialAway() {
  Minigame01_Tutorial* hand = tutorial.get();
  if (!hand) return;
  // Cleared before the object is destroyed, so that a further call returns early.
  tutorial.Reset(nullptr);
  engine::World::Current().Destroy(hand->gameObject());
}

void Minigame04::OnWin() {
  Minigame::OnWin();
  for (MG04_DraggeableItem* item : SceneItems()) item->SetEnabled(false);
}

void Minigame04::OnHint() {
  Minigame::OnHint();
  if (!IsHaveHint()) return;
  // The controller may be gone by the time the answer comes, so the callback keeps a reference and
  // checks it instead of capturing this.
  HintQuestion::AskPlayer(
      kHintQuestion,
      [self = ref<Minigame04>()](HintAnswer answer) {
        Minigame04* controller = self.get();
        if (!controller) return;
        if (answer == HintAnswer::OK)
          controller->Hinting();
        else
          controller->HintNotRun();
      },
      false);
}

// Changes only the parent and the list. The item's position and DropZoneParent stay as they were
// until SaveInitPosition runs, so callers must finish with it.
void Minigame04::Gather(MG04_DraggeableItem& item, MG04_DropZone& column) {
  item.gameObject().SetParent(&column.gameObject(), true);
  column.ListChildren.emplace_back(&item);
}

// The player may have moved items since the last hint: an ungathered item onto a gathered
// column, or a gathered item away from its column. Both are taken back, so that the hint
// deals every ungathered item and no gathered one is lost.
void Minigame04::PutBackInOrder(const std::vector<MG04_DropZone*>& columns) {
  auto pending = [this](const MG04_DraggeableItem* item) {
    return std::any_of(ListDragItems.begin(), ListDragItems.end(),
                       [item](const auto& r) { return r.get() == item; });
  };
  auto homeOf = [&](const MG04_DraggeableItem& item) -> int {
    // An item whose kind no hint has gathered has no home, shown as -1.
    auto home = kindColumn_.find(item.type);
    return home == kindColumn_.end() ? -1 : home->second;
  };
  std::vector<MG04_DraggeableItem*> strays;
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    auto& list = columns[static_cast<std::size_t>(c)]->ListChildren;
    for (auto it = list.begin(); it != list.end();) {
      MG04_DraggeableItem* item = it->get();
      // Only columns before hintIndex can keep items, and only gathered ones of their own kind.
      // With hintIndex 2, columns 0 and 1 are sifted and those from 2 on are emptied.
      const bool stays = item && c < hintIndex && !pending(item) && homeOf(*item) == c;
      if (stays) {
        ++it;
        continue;
      }
      if (item) {
        item->gameObject().SetParent(&gameObject(), true);
        // Pending items are already in ListDragItems and will be dealt from there; a gathered one
        // is in no other list and must be remembered here.
        if (!pending(item)) strays.push_back(item);
      }
      it = list.erase(it);
    }
  }
  // Waits until the walk is over, because appending to a list during it could invalidate the
  // iterator in use.
  for (MG04_DraggeableItem* item : strays) {
    const int home = homeOf(*item);
    if (home >= 0 && home < static_cast<int>(columns.size()))
      Gather(*item, *columns[static_cast<std::size_t>(home)]);
    else
      ListDragItems.emplace_back(item);  // gathered by no hint after all: dealt again
  }
}

MG04_DropZone* Minigame04::DrawColumnWithRoom(const std::vector<MG04_DropZone*>& columns, int from) {
  std::vector<MG04_DropZone*> room;
  // Room is judged by the lists, which Gather extends at once, so each item dealt counts for the
  // next draw.
  for (std::size_t c = static_cast<std::size_t>(std::max(from, 0)); c < columns.size(); ++c)
    if (!columns[c]->IsMaxPosition()) room.push_back(columns[c]);
  if (!room.empty()) return room[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(room.size())))];
  engine::Log::Error(Where() + ": no column after column " + std::to_string(from - 1) +
                     " has room for the items the hint deals; the level's columns are too "
                     "small for its items");
  // The last resort overfills a column. The one just filled, from - 1, is left out to keep it to
  // one kind, unless it is the only column; earlier columns may be chosen.
  std::vector<MG04_DropZone*> others;
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (static_cast<int>(c) != from - 1) others.push_back(columns[c]);
  return Emptiest(others.empty() ? columns : others);
}

void Minigame04::Hinting() {
  // The hint lays the columns out at once: a glide still under way would carry its item on
  // to where it was going before.
  for (MG04_DraggeableItem* item : SceneItems()) StartMove(item->gameObject());
  const std::vector<MG04_DropZone*> columns = SceneColumns();
  const int n = static_cast<int>(columns.size());
  // References to items that no longer exist must go first, since the type of the front entry is
  // read below without a check.
  ListDragItems.erase(std::remove_if(ListDragItems.begin(), ListDragItems.end(),
                                     [](const auto& r) { return !r; }),
                      ListDragItems.end());
  if (hintIndex >= n || ListDragItems.empty()) {
    engine::Log::Error(Where() + ": hint " + std::to_string(hintIndex + 1) +
                       (hintIndex >= n ? " has no column left to fill" : " has no item left to gather"));
    // The board may be solved even though the hint has nothing to do, so the win is still checked.
    CheckWin();
    return;
  }
  // The board is dealt anew: the move the hand shows may be gone.
  TakeTutorialAway();
  // Also fills the slot positions that IsMaxPosition needs when the remaining items are dealt.
  for (MG04_DropZone* c : columns) c->SaveInitPosition();  // lists from the children
  // Takes the ungathered items off the board, so the column at hintIndex is empty before it is
  // filled.
  PutBackInOrder(columns);
  MG04_DropZone& filled = *columns[static_cast<std::size_t>(hintIndex)];
  const int kind = ListDragItems.front()->type;
  // Recorded so that a later hint can bring strays of this kind back here.
  kindColumn_[kind] = hintIndex;
  std::vector<engine::Ref<MG04_DraggeableItem>> rest;
  // With pending kinds 2, 1, 2, 3, both items of kind 2 are gathered, and 1 and 3 remain for later
  // hints.
  for (const auto& ref : ListDragItems) {
    if (ref->type == kind) Gather(*ref.get(), filled);
    else rest.push_back(ref);
  }
  if (static_cast<int>(filled.ListChildren.size()) > filled.count)
    engine::Log::Error(Where() + ": kind " + std::to_string(kind) + " has more items than column " +
                       std::to_string(hintIndex) + " has slots");
  ListDragItems = rest;
  // Starting after the filled column keeps the gathered ones to a single kind as long as there is
  // room.
  for (const auto& ref : ListDragItems)
    if (MG04_DropZone* column = DrawColumnWithRoom(columns, hintIndex + 1)) Gather(*ref.get(), *column);
  // A second pass is needed because Gather moved items between columns without placing them or
  // naming their new owner.
  for (MG04_DropZone* c : columns) c->SaveInitPosition();
  // Advanced only now: PutBackInOrder takes the columns before hintIndex as already filled.
  ++hintIndex;
  CheckWin();
}

}  // namespace piecewise
