/*
 * Controls the column puzzle: it collects zones and items from the scene, optionally shuffles
 * them, keeps the string ends on the items, and judges the columns from the zone links. Those
 * links change when a move begins, not when it lands, so a win can be found while an item is still
 * flying. A hint works in two flights: a misplaced item is parked on a free zone, then
 * HintFollowUp brings a fitting item to the zone it left. canHint stays false during the first
 * flight.
 */
#include "game/minigames/match_columns/minigame10.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame10)

namespace {

template <class T>
std::vector<engine::Ref<T>> InScene(const engine::GameObject& anyObject) {
  const std::vector<T*> found = engine::ComponentsInSceneOf<T>(anyObject);
  return {found.begin(), found.end()};
}

// An unset zone and an empty zone both give no kind, which the rule treats as a failed column.
std::optional<int> KindIn(const engine::Ref<MG10Dropzone>& zone) {
  const MG10Dropzone* z = zone.get();
  const MG10Dragable* item = z ? z->childrent.get() : nullptr;
  if (!item) return std::nullopt;
  return item->type;
}

}  // namespace

std::string Minigame10::Where() const {
  engine::Scene* scene = gameObject().root().scene();
  return "Minigame10 in scene " + (scene ? scene->name() : std::string("(none)")) + " on " +
         engine::World::PathOf(gameObject());
}

void Minigame10::Start() {
  Minigame::Start();
  // The order matters: the checks and shuffles read the lists filled here, and CheckLists must see
  // the scene's own links before ConfuseLevel rewrites them. FollowItems comes last so the strings
  // start at the final places.
  TakeStock();
  CheckLists();
  if (autoConfuseDropzones) ConfuseDropzones();
  if (autoConfuse) ConfuseLevel();
  FollowItems();
}

void Minigame10::TakeStock() {
  listDrops = InScene<MG10Dropzone>(gameObject());
  listDrags = InScene<MG10Dragable>(gameObject());
}

void Minigame10::CheckLists() const {
  const std::size_t tops = topDropZones.size(), bottoms = bottomDropZones.size();
  if (tops > bottoms)
    engine::Log::Warning(
        Where() + ": topDropZones has " + std::to_string(tops) +
        " zones but bottomDropZones only " + std::to_string(bottoms) +
        "; a column without a bottom zone never matches, so the level cannot be won");
  else if (bottoms > tops)
    engine::Log::Warning(Where() + ": bottomDropZones has " + std::to_string(bottoms) +
                         " zones but topDropZones " + std::to_string(tops) +
                         "; the bottom zones past the last column take no part in the win");
  for (const auto* list : {&topDropZones, &bottomDropZones})
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!(*list)[i])
        engine::Log::Warning(
            Where() + ": " + (list == &topDropZones ? "topDropZones" : "bottomDropZones") +
            " entry " + std::to_string(i) + " names no zone; that column never matches");
  // A move needs an empty zone to land on, so 6 items call for at least 7 zones.
  if (listDrags.size() >= listDrops.size() && !listDrags.empty())
    engine::Log::Warning(Where() + ": " + std::to_string(listDrags.size()) + " items and " +
                         std::to_string(listDrops.size()) +
                         " zones; with no free zone no item can ever move");
  for (const auto& ref : listDrags) {
    const MG10Dragable* item = ref.get();
    if (!item) continue;
    const MG10Dropzone* zone = item->parent.get();
    // Both sides of the link must agree. An item whose parent names a zone that holds another item
    // is reported too.
    if (!zone || zone->childrent.get() != item)
      engine::Log::Warning(Where() + ": " + engine::World::PathOf(item->gameObject()) +
                           " is not held by its zone; it flies back to nothing when let go");
  }
}

int Minigame10::Columns() const {
  // The shorter list sets the count, so string code can index both lists safely up to it. Judge
  // walks all top zones instead: with 3 tops and 2 bottoms, 2 columns have strings but 3 are
  // judged.
  return static_cast<int>(std::min(topDropZones.size(), bottomDropZones.size()));
}

MG10Verdict Minigame10::Judge() const {
  std::vector<MG10ColumnKinds> columns;
  for (std::size_t i = 0; i < topDropZones.size(); ++i) {
    // A column without a bottom zone holds nothing below and so never matches.
    const std::optional<int> bottom =
        i < bottomDropZones.size() ? KindIn(bottomDropZones[i]) : std::nullopt;
    columns.push_back({KindIn(topDropZones[i]), bottom});
  }
  return JudgeColumns(columns, rule());
}

void Minigame10::CheckWin() {
  const MG10Verdict verdict = Judge();
  if (!verdict.won) {
    // Under the colour-order rule the failing column's top kind is logged; a column with an empty
    // top has none to log.
    if (winCheckOrderColor && verdict.failedKind)
      engine::Log::Info(std::to_string(*verdict.failedKind));
    return;
  }
  isWin = true;
  // Reached again by each later check that finds the columns won; finished_ keeps the finishing
  // touches from repeating.
  OnWin();
  engine::Log::Info("Win");
}

void Minigame10::OnWin() {
  Minigame::OnWin();
  // The finishing touches happen once, with the win itself; a flight that lands later
  // finds the level already finished.
  if (!won() || finished_) return;
  finished_ = true;
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayAudioClip(SoundName::CORRECT);
  // The strings hang from where their items come to rest, even if one is still flying.
  const std::size_t n = std::min(curveLines.size(), static_cast<std::size_t>(Columns()));
  for (std::size_t i = 0; i < n; ++i) {
    MG10_CurveLine* curve = curveLines[i].get();
    if (!curve) continue;
    // The ends must be in place before SetPerfectShape below, which takes the middle of point1 and
    // point3 to hang the string.
    for (auto [zone, end] : {std::pair{topDropZones[i].get(), curve->point1.get()},
                             std::pair{bottomDropZones[i].get(), curve->point3.get()}}) {
      if (zone && end) {
        const engine::Vec3 at = zone->gameObject().position();
        end->SetPosition({at.x, at.y, 0});
      }
    }
  }
  for (const auto& ref : curveLines)
    if (MG10_CurveLine* curve = ref.get()) curve->SetPerfectShape();
  DisableColliders();
}

// Places the ends and redraws at once, for use after set-up has moved things. An empty zone holds
// the end at its own position.
void Minigame10::FollowItems() {
  auto endAt = [](const engine::Ref<MG10Dropzone>& ref, engine::GameObject* end) {
    const MG10Dropzone* zone = ref.get();
    if (!zone || !end) return;
    const MG10Dragable* item = zone->childrent.get();
    const engine::Vec3 at = (item ? item->gameObject() : zone->gameObject()).position();
    end->SetPosition({at.x, at.y, 0});
  };
  const std::size_t n = std::min(curveLines.size(), static_cast<std::size_t>(Columns()));
  for (std::size_t i = 0; i < n; ++i) {
    MG10_CurveLine* curve = curveLines[i].get();
    if (!curve) continue;
    endAt(topDropZones[i], curve->point1.get());
    endAt(bottomDropZones[i], curve->point3.get());
    curve->UpdateCurveLine();
  }
}

// Only moves the ends, following items in mid-drag or mid-flight. Each curve redraws itself in its
// LateUpdate, after these positions are set.
void Minigame10::Update() {
  const std::size_t n = std::min(curveLines.size(), static_cast<std::size_t>(Columns()));
  for (std::size_t i = 0; i < n; ++i) {
    MG10_CurveLine* curve = curveLines[i].get();
    if (!curve) continue;
    for (auto [zone, end] : {std::pair{topDropZones[i].get(), curve->point1.get()},
                             std::pair{bottomDropZones[i].get(), curve->point3.get()}}) {
      if (!zone || !end) continue;
      const MG10Dragable* item = zone->childrent.get();
      const engine::Vec3 at = (item ? item->gameObject() : zone->gameObject()).position();
      end->SetPosition({at.x, at.y, 0});
    }
  }
}

void Minigame10::ConfuseDropzones() {
  std::vector<MG10Dropzone*> zones;
  std::vector<engine::Vec3> places;
  // All places are recorded before any zone moves; reading them during the shuffle would pick up
  // positions already changed.
  for (const auto& ref : listDrops)
    if (MG10Dropzone* z = ref.get()) {
      zones.push_back(z);
      places.push_back(z->gameObject().position());
    }
  for (MG10Dropzone* zone : zones) {
    const int k = engine::Random::Range(0, static_cast<int>(places.size()));
    zone->gameObject().SetPosition(places[static_cast<std::size_t>(k)]);
    // Each place is used once, so the zones end up on a permutation of their old places and no two
    // share one unless they did before.
    places.erase(places.begin() + k);
    // An item stays on its zone, wherever the zone now stands.
    if (MG10Dragable* item = zone->childrent.get()) item->SetDropzoneParent(zone);
  }
}

// Deals the items onto random zones, and deals again while the result is already a win, up to
// kMostDeals times. The last deal stands even if it wins.
void Minigame10::ConfuseLevel() {
  std::vector<MG10Dragable*> items;
  std::vector<MG10Dropzone*> zones;
  for (const auto& ref : listDrags)
    if (MG10Dragable* item = ref.get()) items.push_back(item);
  for (const auto& ref : listDrops)
    if (MG10Dropzone* zone = ref.get()) zones.push_back(zone);
  if (items.size() > zones.size())
    engine::Log::Warning(Where() + ": " + std::to_string(items.size()) + " items but only " +
                         std::to_string(zones.size()) + " zones; " +
                         std::to_string(items.size() - zones.size()) +
                         " items are left without a zone");
  for (int deal = 0; deal < kMostDeals; ++deal) {
    // Each deal starts from empty zones, or links from the rejected deal would remain on zones the
    // new one leaves free.
    for (MG10Dropzone* zone : zones) zone->childrent = nullptr;
    std::vector<MG10Dragable*> left = items;
    std::vector<MG10Dropzone*> free = zones;
    while (!left.empty()) {
      const int i = engine::Random::Range(0, static_cast<int>(left.size()));
      MG10Dragable* item = left[static_cast<std::size_t>(i)];
      left.erase(left.begin() + i);
      if (free.empty()) {
        // With 5 items and 4 zones, the last item drawn loses its parent and stays where it is.
        item->parent = nullptr;
        continue;
      }
      const int z = engine::Random::Range(0, static_cast<int>(free.size()));
      MG10Dropzone* zone = free[static_cast<std::size_t>(z)];
      free.erase(free.begin() + z);
      Minigame::StartMove(item->gameObject());
      // Sets only the item's side of the link and its position, so the zone's side is written
      // next.
      item->SetDropzoneParent(zone);
      zone->childrent = item;
    }
    if (!Judge().won) break;
    if (deal + 1 == kMostDeals)
      engine::Log::Warning(Where() + ": every deal comes out already won; the level starts won");
  }
  FollowItems();
}

void Minigame10::OnHint() {
  Minigame::OnHint();
  Hinting();
}

void Minigame10::Hinting() {
  if (!canHint) return;
  MG10Dropzone* wrong = nullptr;
  for (const auto& ref : listDrops) {
    MG10Dropzone* zone = ref.get();
    const MG10Dragable* item = zone ? zone->childrent.get() : nullptr;
    // Misplaced means the item's type differs from its zone's. This is stricter than the win rule,
    // which compares only the items in the columns with one another.
    if (item && item->type != zone->type) {
      wrong = zone;
      break;
    }
  }
  MG10Dropzone* free = nullptr;
  for (const auto& ref : listDrops)
    if (MG10Dropzone* zone = ref.get(); zone && zone->IsFree()) {
      free = zone;
      break;
    }
  if (!wrong || !free) {
    // Nothing to move now; the next hint looks afresh.
    CheckWin();
    return;
  }
  // Blocks another hint until the parked item lands and HintFollowUp sets it back. Further hints
  // until then return at the top of Hinting.
  canHint = false;
  MG10Dragable* item = wrong->childrent.get();
  // Emptied before the flight, so the zone is free for the second step, and also for a drop by the
  // player in the meantime.
  wrong->childrent = nullptr;
  free->SetChild(item);
  engine::Tween park =
      item->FlyTo(free->gameObject().position(), kHintParkSeconds,
                  [self = ref<Minigame10>(), emptied = engine::Ref<MG10Dropzone>(wrong)] {
                    if (Minigame10* game = self.get()) game->HintFollowUp(emptied);
                  });
  HintMove(item->gameObject(), park);
}

void Minigame10::HintFollowUp(engine::Ref<MG10Dropzone> emptied) {
  canHint = true;
  MG10Dropzone* home = emptied.get();
  // The player may have filled the zone while its item was parked: then nothing comes.
  if (!home || !home->IsFree() || won()) {
    CheckWin();
    return;
  }
  MG10Dragable* bring = nullptr;
  for (const auto& ref : listDrags) {
    MG10Dragable* item = ref.get();
    const MG10Dropzone* at = item ? item->parent.get() : nullptr;
    // Takes an item of the kind this zone wants, but only from a zone of another kind, so
    // correctly placed items stay put. The item just parked cannot match, as its type differed
    // from this zone's.
    if (item && at && item->type == home->type && at->type != item->type &&
        !IsHintMoving(item->gameObject())) {
      bring = item;
      break;
    }
  }
  if (bring) {
    // The source zone is read through bring->parent, so it must be released before SetChild
    // overwrites that link.
    if (MG10Dropzone* from = bring->parent.get()) from->childrent = nullptr;
    home->SetChild(bring);
    engine::Tween fly =
        bring->FlyTo(home->gameObject().position(), kHintBringSeconds, [self = ref<Minigame10>()] {
          if (Minigame10* game = self.get()) game->CheckWin();
        });
    HintMove(bring->gameObject(), fly);
  }
  // Judges the new links without waiting for the second flight, and also covers the case where no
  // item was found to bring. The check on arrival may find the same win again.
  CheckWin();
}

}  // namespace piecewise
