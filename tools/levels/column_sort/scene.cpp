#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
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
#include "tools/levels/column_sort/art.h"
#include "tools/levels/column_sort/solver.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kArrangementStream = 201;
constexpr int kArrangementTries = 64;
// The column's trigger is narrower than the gap between columns, so that an item held
// over one column never touches its neighbours.
constexpr float kTriggerShare = 0.85f;

// Kinds (from 1) by column, bottom first: a seeded deal, not already sorted, that can be
// sorted.
std::vector<std::vector<int>> Arrangement(const LevelRecipe& recipe) {
  const ColumnSortRecipe& r = recipe.as<ColumnSortRecipe>();
  LevelRandom random(recipe.seed, kArrangementStream);
  std::vector<std::vector<int>> columns;
  for (int attempt = 0; attempt < kArrangementTries; ++attempt) {
    std::vector<int> items;
    for (int k = 1; k <= r.kinds; ++k) items.insert(items.end(), static_cast<std::size_t>(r.perKind), k);
    Shuffle(items, random);
    columns.assign(static_cast<std::size_t>(r.columns()), {});
    for (int kind : items) {
      std::vector<std::size_t> room;
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (static_cast<int>(columns[c].size()) < r.capacity) room.push_back(c);
      columns[room[static_cast<std::size_t>(random.Int(0, static_cast<int>(room.size())))]].push_back(kind);
    }
    bool sorted = true;
    for (const auto& c : columns)
      for (int kind : c) sorted = sorted && kind == c.front();
    const std::vector<int> capacity(columns.size(), r.capacity);
    if (!sorted && SolveColumns(columns, capacity)) break;
  }
  return columns;
}

void AddColumn(engine::GameObject& root, int index, const std::vector<int>& kinds,
               const LevelRecipe& recipe, const ColumnSortLayout& l, const LevelArt& art) {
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
  const float bottom = l.spaceY / 2 - (l.columnHeight - l.spaceY * r.capacity) / 2;
  Rect(base, {l.columnWidth, l.columnHeight}, {0.5f, 0});
  base.SetLocalPosition({0, TidyUnits(bottom), 0});
  auto* picture = base.AddComponent<engine::Image>();
  picture->sprite = PlannedSprite(art.pieces.back());
  picture->raycastTarget = false;
  zone->completeImage = engine::Ref<engine::Image>(picture);

  for (std::size_t k = 0; k < kinds.size(); ++k) {
    engine::GameObject& o = world.CreateObject(
        "Item_" + std::to_string(index + 1) + "_" + std::to_string(k + 1), &column);
    Rect(o, {l.item, l.item});
    o.AddComponent<engine::Image>()->sprite = PlannedSprite(art.pieces[static_cast<std::size_t>(kinds[k] - 1)]);
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* item = o.AddComponent<MG04_DraggeableItem>();
    item->type = kinds[k];
    item->ResetCollider();
  }
  zone->SaveChildren();
  zone->SaveInitPosition();
  // An empty column has no item to measure; it takes the level's item size.
  if (kinds.empty())
    trigger->size.y = TidyUnits(l.spaceY + l.item * static_cast<float>(r.capacity));
  else
    zone->ResetCollider();
  trigger->offset = {0, TidyUnits(trigger->size.y / 2)};
}

std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

LevelScene ComposeColumnSortScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);
  engine::GameObject& root = LevelCanvas(world, "Minigame04");
  // Nothing to deal yet: the controller arrives before its columns.
  auto* controller = root.AddComponent<Minigame04>();
  const ColumnSortLayout layout = LayoutOf(recipe.as<ColumnSortRecipe>());
  const auto arrangement = Arrangement(recipe);
  for (std::size_t c = 0; c < arrangement.size(); ++c)
    AddColumn(root, static_cast<int>(c), arrangement[c], recipe, layout, art);
  controller->autoConfuse = recipe.as<ColumnSortRecipe>().autoConfuse;
  controller->ListDropZone.clear();
  controller->ListDragItems.clear();
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
