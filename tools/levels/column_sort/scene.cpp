/*
 * Builds the level as live objects in a temporary engine world and saves them as a scene file. The
 * canvas and its controller come first, then the deal is drawn and each of its columns becomes a
 * drop zone with a base picture and its items. The zones keep the order of the deal's columns, so
 * the solver's moves can index them when the tutorial hand is placed. A failed deal ends the work
 * with its error and no file.
 */
#include "tools/levels/column_sort/scene.h"

#include <memory>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/column_sort/minigame04.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/column_sort/art.h"
#include "tools/levels/column_sort/deal.h"
#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

// The column's trigger is narrower than the gap between columns, so that an item held
// over one column never touches its neighbours.
constexpr float kTriggerShare = 0.85f;
// The hand never counts presses away: the controller takes it once the player has moved.
constexpr int kTutorialNeverCounted = 1000000;

// Builds one column from its kinds, bottom first. The order matters: the items must be children of
// the column, with sprite and size set, before the zone records them and the trigger is fitted.
MG04_DropZone& AddColumn(engine::GameObject& root, int index, const std::vector<int>& kinds,
                         const LevelRecipe& recipe, const ColumnSortLayout& l,
                         const LevelArt& art) {
  engine::World& world = engine::World::Current();
  const ColumnSortRecipe& r = recipe.as<ColumnSortRecipe>();
  engine::GameObject& column = world.CreateObject("Column_" + std::to_string(index + 1), &root);
  column.SetTag(MG04_DraggeableItem::kDropZoneTag);
  // Rect transforms place their objects: sized first, then put in place.
  auto& rect = Rect(column, {l.columnWidth, l.item * 0.3f});
  column.SetPosition({l.ColumnX(index), l.baseY, 0});
  auto* trigger = column.AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = {l.gap * kTriggerShare, 1};
  auto* zone = column.AddComponent<MG04_DropZone>();
  zone->rootTransform = engine::Ref<engine::RectTransform>(&rect);
  zone->spaceY = TidyUnits(l.spaceY);
  zone->count = r.capacity;

  engine::GameObject& base = world.CreateObject("Base", &column);
  // Splits what the base picture has over the slots evenly between its two ends. With spaceY 1,
  // capacity 3 and columnHeight 3.4, the slots run from 0.5 to 3.5 and the bottom is 0.5 - 0.2 =
  // 0.3, which leaves 0.2 below them and 0.2 above.
  const float bottom = l.spaceY / 2 - (l.columnHeight - l.spaceY * r.capacity) / 2;
  Rect(base, {l.columnWidth, l.columnHeight}, {0.5f, 0});
  base.SetLocalPosition({0, TidyUnits(bottom), 0});
  auto* picture = base.AddComponent<engine::Image>();
  // The last piece is the column's picture; the pieces before it are the items, by kind.
  picture->sprite = PlannedSprite(art.pieces.back());
  picture->raycastTarget = false;
  zone->completeImage = engine::Ref<engine::Image>(picture);

  for (std::size_t k = 0; k < kinds.size(); ++k) {
    engine::GameObject& o = world.CreateObject(
        "Item_" + std::to_string(index + 1) + "_" + std::to_string(k + 1), &column);
    Rect(o, {l.item, l.item});
    // Kinds count from 1 and pieces from 0, so kind 1 takes pieces[0].
    o.AddComponent<engine::Image>()->sprite = PlannedSprite(art.pieces[static_cast<std::size_t>(kinds[k] - 1)]);
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* item = o.AddComponent<MG04_DraggeableItem>();
    item->type = kinds[k];
    item->ResetCollider();
  }
  // Both records are taken once the loop has added all the items. The tutorial code below reads
  // ListChildren to find the top item and the next free slot.
  zone->SaveChildren();
  zone->SaveInitPosition();
  // An empty column has no item to measure; it takes the level's item size.
  if (kinds.empty())
    trigger->size.y = TidyUnits(l.spaceY + l.item * static_cast<float>(r.capacity));
  else
    zone->ResetCollider();
  // Set after either branch has settled the height. Half the height as offset makes the trigger
  // rise from the column's origin: a height of 3.7 gives an offset of 1.85.
  trigger->offset = {0, TidyUnits(trigger->size.y / 2)};
  return *zone;
}

// The pointers are borrowed from the scene, which goes on owning the objects, so the list must not
// outlive it.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

LevelScene ComposeColumnSortScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  // The world lives as long as this local runtime, so whatever is to be kept must be saved into
  // `out` before the function returns.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);
  engine::GameObject& root = LevelCanvas(world, "Minigame04");
  // Nothing to deal yet: the controller arrives before its columns.
  auto* controller = root.AddComponent<Minigame04>();
  const ColumnSortLayout layout = LayoutOf(recipe.as<ColumnSortRecipe>());
  const ColumnSortDeal deal = DealColumns(recipe);
  if (!deal.ok()) {
    out.error = deal.error;
    return out;
  }
  std::vector<MG04_DropZone*> zones;
  for (std::size_t c = 0; c < deal.columns.size(); ++c)
    zones.push_back(&AddColumn(root, static_cast<int>(c), deal.columns[c], recipe, layout, art));
  controller->autoConfuse = recipe.as<ColumnSortRecipe>().autoConfuse;
  // Both lists are emptied after the columns are built, so the controller is saved without entries
  // in them.
  controller->ListDropZone.clear();
  controller->ListDragItems.clear();
  // The deal is never sorted at the start, so a way found for it has at least one move; the test
  // on `way` guards front() all the same.
  if (recipe.as<ColumnSortRecipe>().tutorial && !deal.way.empty()) {
    // The first move of a shortest way: its top item over the slot where it lands.
    const SortMove& first = deal.way.front();
    // The solver does not move from an empty column, so back() below has an item. The landing
    // slot's index is the number of items already in the target: with 2 there, it is slot 2, the
    // third from the bottom.
    const MG04_DropZone& from = *zones[static_cast<std::size_t>(first.from)];
    const MG04_DropZone& to = *zones[static_cast<std::size_t>(first.to)];
    engine::GameObject& overlay =
        AddTutorialOverlay(from.ListChildren.back()->gameObject().position().xy(),
                           to.SlotPosition(static_cast<int>(to.ListChildren.size())).xy());
    auto* hand = overlay.GetComponent<Minigame01_Tutorial>();
    hand->countTouchDestroy = kTutorialNeverCounted;
    controller->tutorial = engine::Ref<Minigame01_Tutorial>(hand);
  }
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
