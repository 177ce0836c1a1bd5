/*
 * Runs the pair-sorting board. Start rebuilds both lists from the scene and warns about items
 * whose slot and named zone disagree; the win test then reads only the zones. An item's place is
 * stored twice, as a slot's child and as the item's own dropzoneParent, so MoveInto changes both
 * before a hint's flight begins. A hint works on the first zone that needs it, and a full mixed
 * zone takes two flights, chained by a completion callback from OnHint to FillFreedSlot.
 * ConfuseLevel deals a new arrangement and collects the lists again.
 */
#include "game/minigames/sort_pairs/minigame09.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene/components_in_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame09)

namespace {

}  // namespace

std::string Minigame09::Where() const {
  return "Minigame09 on " + engine::World::PathOf(gameObject());
}

std::vector<MG09_Dropzone*> Minigame09::SceneZones() const {
  return engine::ComponentsInSceneOf<MG09_Dropzone>(gameObject());
}

std::vector<MG09_DragableItem*> Minigame09::SceneItems() const {
  return engine::ComponentsInSceneOf<MG09_DragableItem>(gameObject());
}

// Both lists are emptied first, so references stored with the level are dropped and a repeated
// call adds no duplicates.
void Minigame09::TakeStock() {
  dropzones.clear();
  for (MG09_Dropzone* zone : SceneZones()) dropzones.emplace_back(zone);
  dragableItems.clear();
  for (MG09_DragableItem* item : SceneItems()) dragableItems.emplace_back(item);
}

void Minigame09::Start() {
  Minigame::Start();
  TakeStock();
  for (const auto& ref : dragableItems) {
    MG09_DragableItem& item = *ref.get();
    int slots = 0;
    // Counts by identity over the slots of all zones: Holds answers only yes or no, so it could
    // not tell one slot from two.
    for (const auto& zone : dropzones)
      for (const MG09_Slot& slot : zone->ListSlot()) slots += slot.child.get() == &item ? 1 : 0;
    MG09_Dropzone* home = item.dropzoneParent.get();
    std::string wrong;
    // Joins the findings into one message: an item with neither zone nor slot reads "names no zone
    // and lies in no slot".
    auto add = [&wrong](const std::string& what) {
      wrong += (wrong.empty() ? "" : " and ") + what;
    };
    if (!home) add("names no zone");
    if (slots == 0)
      add("lies in no slot");
    else if (slots > 1)
      add("lies in " + std::to_string(slots) + " slots");
    else if (home && !home->Holds(item))
      add("lies in a slot of another zone than its own, " + home->gameObject().name());
    if (!wrong.empty())
      engine::Log::Warning(Where() + ": item " + engine::World::PathOf(item.gameObject()) + " " +
                           wrong +
                           "; each item should lie in exactly one slot of the zone it names");
  }
  for (const auto& zone : dropzones)
    for (const MG09_Slot& slot : zone->ListSlot())
      if (!slot.point)
        engine::Log::Warning(Where() + ": zone " + engine::World::PathOf(zone->gameObject()) +
                             " has a slot without a point; an item there rests at the origin");
}

// A reference that no longer resolves is passed over, so it cannot hold back the win. With no
// zones at all the answer is true.
bool Minigame09::IsWin() const {
  for (const auto& ref : dropzones)
    if (const MG09_Dropzone* zone = ref.get(); zone && !zone->IsDone()) return false;
  return true;
}

void Minigame09::CheckWin() {
  if (IsWin()) OnWin();
}

// The full check comes before the removal, so a refused move leaves the item in its old slot.
// Removing before adding keeps it from lying in two slots. Within one zone this shifts the item:
// from the second slot, with the first one free, it ends up in the first.
bool Minigame09::MoveInto(MG09_DragableItem& item, MG09_Dropzone& zone) {
  if (zone.IsFullSlot()) return false;
  if (MG09_Dropzone* from = item.dropzoneParent.get()) from->RemoveChild(item);
  return zone.AddChild(item, false);
}

// Candidates inside `besides` are skipped because they already lie in the zone being filled. A
// null `besides` excludes no zone.
MG09_DragableItem* Minigame09::PartnerOf(const MG09_DragableItem& of,
                                         const MG09_Dropzone* besides) const {
  for (const auto& ref : dragableItems) {
    MG09_DragableItem* p = ref.get();
    if (!p || p == &of || p->type != of.type) continue;
    if (besides && besides->Holds(*p)) continue;
    return p;
  }
  return nullptr;
}

// Callers run MoveInto first, so the item already belongs to its new slot when the flight starts.
engine::Tween Minigame09::HintFly(MG09_DragableItem& item) {
  engine::Tween flight = item.MoveToParent();
  HintMove(item.gameObject(), flight);
  return flight;
}

void Minigame09::OnHint() {
  Minigame::OnHint();
  if (won()) return;
  for (const auto& entry : dropzones) {
    MG09_Dropzone* zone = entry.get();
    if (!zone) continue;
    // A zone without slots counts as full and also as done, so it is skipped by the next test.
    if (zone->IsFullSlot()) {
      engine::Log::Info("Case 1 " + zone->gameObject().name());
      if (zone->IsDone()) continue;
      // Slot index 1 is read just below, so a shorter list must not get past this point.
      if (zone->ListSlot().size() < 2) continue;
      // The second item leaves and the first stays as the reference for the second step: with
      // kinds 3 and 5 in the tray, the 5 flies out and FillFreedSlot looks for another 3.
      MG09_DragableItem* x = zone->ListSlot()[1].child.get();
      MG09_Dropzone* room = nullptr;
      for (const auto& other : dropzones)
        if (other && !other->IsFullSlot()) {
          room = other.get();
          break;
        }
      if (!x || !room || !MoveInto(*x, *room)) return;
      // Its own landing stays; the win check gives way to the second step.
      HintFly(*x).OnComplete([self = ref<Minigame09>(), left = engine::Ref<MG09_Dropzone>(zone),
                              flown = x->ref<MG09_DragableItem>()] {
        // The captures are references, not raw pointers, because the item or the game may be gone
        // when the flight ends; each is looked up again here.
        if (MG09_DragableItem* item = flown.get()) item->Landed();
        if (Minigame09* game = self.get()) game->FillFreedSlot(left);
      });
      return;
    }
    const std::vector<MG09_DragableItem*> items = zone->Items();
    if (items.empty()) continue;
    MG09_DragableItem& y = *items.front();
    engine::Log::Info("Case 2 " + zone->gameObject().name());
    engine::Log::Info(std::to_string(y.type));
    // The zone has a free slot here, so only a missing partner prevents the move. Either way the
    // hint ends with this zone.
    if (MG09_DragableItem* p = PartnerOf(y, zone); p && MoveInto(*p, *zone)) HintFly(*p);
    return;
  }
}

void Minigame09::FillFreedSlot(const engine::Ref<MG09_Dropzone>& left) {
  // The board may have changed during the flight: look again before moving anything.
  MG09_Dropzone* zone = left.get();
  // Only the first slot's item serves as the reference. If it has gone, or the zone has been
  // filled meanwhile, `p` stays null and control falls through to the win check.
  MG09_DragableItem* a =
      zone && !zone->ListSlot().empty() ? zone->ListSlot().front().child.get() : nullptr;
  MG09_DragableItem* p = a && !zone->IsFullSlot() ? PartnerOf(*a, zone) : nullptr;
  if (p && !IsHintMoving(p->gameObject()) && MoveInto(*p, *zone)) {
    HintFly(*p);
    return;
  }
  // Nothing left to do here; the flight that ended still owes the win check.
  CheckWin();
}

// Reads the scene rather than the stored lists, so it does not depend on Start having run.
bool Minigame09::ConfuseLevel() {
  std::vector<MG09_DragableItem*> items = SceneItems();
  std::vector<MG09_Dropzone*> zones = SceneZones();
  engine::Log::Info(std::to_string(zones.size()));
  engine::Log::Info(std::to_string(items.size()));
  if (zones.empty()) return false;
  std::size_t slots = 0;
  // Index 0 is left out because the first zone is the one kept free. Four zones of two slots need
  // 6 items; a seventh would go to the first zone at the end.
  for (std::size_t z = 1; z < zones.size(); ++z) slots += zones[z]->ListSlot().size();
  if (items.size() < slots) {
    engine::Log::Error(Where() + ": " + std::to_string(items.size()) + " items cannot fill the " +
                       std::to_string(slots) +
                       " slots of the zones after the first; the arrangement is left as it was");
    return false;
  }
  // Clearing waits until the counts have passed, so a refusal leaves the arrangement alone. It
  // also means the k-th AddChild on a zone fills its slot k.
  for (MG09_Dropzone* zone : zones) zone->Clear();
  for (std::size_t z = 1; z < zones.size(); ++z)
    for (std::size_t k = 0; k < zones[z]->ListSlot().size(); ++k) {
      // Any item left may be drawn, the last one too.
      const int drawn = engine::Random::Range(0, static_cast<int>(items.size()));
      zones[z]->AddChild(*items[static_cast<std::size_t>(drawn)], true);
      // A drawn item leaves the pool, so none is dealt twice; the count check above keeps the pool
      // from running dry before the last slot.
      items.erase(items.begin() + drawn);
    }
  // Items beyond the slots rest in the first zone, so that none is left in no slot.
  for (MG09_DragableItem* item : items)
    if (!zones.front()->AddChild(*item, true))
      engine::Log::Error(Where() + ": item " + engine::World::PathOf(item->gameObject()) +
                         " finds no slot; the level has more items than slots");
  TakeStock();
  return true;
}

}  // namespace piecewise
