/*
 * Builds the scene of a pair-sorting level in a runtime of its own and returns it as a saved scene
 * file. The trays and their two slots come first, then the cards, laid out sorted. The controller
 * shuffles them under numbers drawn from the recipe's seed, and each deal is read back as a board
 * of kinds and judged with the solver until one passes or the tries run out. The tutorial comes
 * after the deal, since it points at a card the deal has placed. A failure returns early with the
 * error text set and no objects saved.
 */
#include "tools/levels/sort_pairs/scene.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/sort_pairs/minigame09.h"
#include "game/minigames/sort_pairs/minigame09_tutorial.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"
#include "tools/levels/sort_pairs/art.h"
#include "tools/levels/sort_pairs/recipe.h"
#include "tools/levels/sort_pairs/solver.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kConfuseStream = 909;
// The first half of the tries (0 to 99) refuses a deal that starts with a pair made; the second
// half (100 to 199) accepts one.
constexpr int kConfuseTries = 200;
// An item is picked up by most of its card; a zone catches an item over any of its tray.
constexpr float kItemTouchShare = 0.92f;
constexpr const char* kHandSprite = "ui/icon_hand";
constexpr float kHandUnits = 1.5f;
// The fingertip of the pointing hand, as a share of the image from its lower-left corner.
constexpr engine::Vec2 kFingertip{0.42f, 0.96f};

// Pads to two digits: 9 gives "Zone_09" and 10 gives "Zone_10".
std::string Numbered(const char* what, int n) {
  return std::string(what) + (n < 10 ? "_0" : "_") + std::to_string(n);
}

engine::SpriteRenderer& Picture(engine::GameObject& o, const PieceArt& art, int order) {
  auto* r = o.AddComponent<engine::SpriteRenderer>();
  r->sprite = PlannedSprite(art);
  r->sortingOrder = order;
  return *r;
}

// The zones' slot contents as kinds, in scene order.
PairBoard BoardOf(const std::vector<MG09_Dropzone*>& zones) {
  // A free slot becomes 0, the solver's mark for it, which is why the kinds given to the cards
  // must start at 1.
  PairBoard board;
  for (const MG09_Dropzone* zone : zones) {
    board.emplace_back();
    for (const MG09_Slot& slot : zone->ListSlot())
      board.back().push_back(slot.child ? slot.child->type : 0);
  }
  return board;
}

int PairsMade(const PairBoard& board) {
  int n = 0;
  // PairsSorted also passes empty zones and zones of under two slots, so both are ruled out first.
  // {0, 0} counts nothing, {2, 2} counts one.
  for (const auto& zone : board) n += zone.size() >= 2 && zone.front() != 0 && PairsSorted({zone});
  return n;
}

// The overlay sits on the start card and the hand is its child, so the hand's place is an offset
// from that card. The card must already be where the deal left it.
void AddTutorial(MG09_Dropzone& empty, MG09_DragableItem& start) {
  engine::World& world = engine::World::Current();
  engine::GameObject& overlay = world.CreateObject("Tutorial");
  overlay.SetPosition(start.gameObject().position());
  auto* tutorial = overlay.AddComponent<Minigame09Tutorial>();
  tutorial->emptyDropzone = &empty;
  tutorial->startItem = &start;
  engine::GameObject& hand = world.CreateObject("Hand", &overlay);
  // Shifts the image so that its fingertip, not its centre, lies on the card: (0.5 - 0.42) * 1.5 =
  // 0.12 to the right and (0.5 - 0.96) * 1.5 = -0.69, that is, down.
  hand.SetLocalPosition({TidyUnits((0.5f - kFingertip.x) * kHandUnits),
                         TidyUnits((0.5f - kFingertip.y) * kHandUnits), 0});
  auto* r = hand.AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Find(kHandSprite);
  r->size = {kHandUnits, kHandUnits};
  r->sortingOrder = kPairHandOrder;
}

// The pointers are borrowed from the scene and hold only while the runtime that owns it lives.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

LevelScene ComposeSortPairsScene(const LevelRecipe& recipe, const LevelArt& art) {
  const SortPairsRecipe& r = recipe.as<SortPairsRecipe>();
  const PairLayout l = LayoutPairs(r.zones());
  LevelScene out;
  // The world and the raw object pointers below belong to this local runtime, so the scene has to
  // be saved before the function returns.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  auto* controller = world.CreateObject("Minigame09").AddComponent<Minigame09>();
  // The art's order matters: the cards come first, one a kind in recipe order, and the tray is
  // last.
  const PieceArt& trayArt = art.pieces.back();
  std::vector<MG09_Dropzone*> zones;
  for (int z = 0; z < r.zones(); ++z) {
    engine::GameObject& o = world.CreateObject(Numbered("Zone", z + 1));
    const engine::Vec2 at = l.ZoneCentre(z);
    o.SetPosition({at.x, at.y, 0});
    Picture(o, trayArt, kPairTrayOrder);
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    // A trigger reports what overlaps it without pushing the cards away.
    box->isTrigger = true;
    box->size = {TidyUnits(l.trayWidth), TidyUnits(l.trayHeight)};
    auto* zone = o.AddComponent<MG09_Dropzone>();
    for (int k = 0; k < 2; ++k) {
      engine::GameObject& point = world.CreateObject("Slot_" + std::to_string(k + 1), &o);
      const engine::Vec2 offset = l.SlotOffset(k);
      point.SetLocalPosition({offset.x, offset.y, 0});
      MG09_Slot slot;
      slot.point = &point;
      zone->listSlots.push_back(slot);
    }
    zones.push_back(zone);
  }
  // Laid out sorted first: each kind's pair in a zone of its own after the first.
  for (int k = 0; k < r.pairs; ++k)
    for (int copy = 0; copy < 2; ++copy) {
      engine::GameObject& o = world.CreateObject(Numbered("Item", 2 * k + copy + 1));
      Picture(o, art.pieces[static_cast<std::size_t>(k)], MG09_DragableItem::kRestingOrder);
      auto* box = o.AddComponent<engine::BoxCollider2D>();
      box->size = {TidyUnits(l.item * kItemTouchShare), TidyUnits(l.item * kItemTouchShare)};
      o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
      auto* item = o.AddComponent<MG09_DragableItem>();
      // Kinds count from 1 because 0 stands for a free slot on the board.
      item->type = k + 1;
      item->moveSpeed = SortPairsRecipe::kMoveSpeed;
      // Kind k goes to zone k + 1, which keeps zone 0 empty: with 3 pairs, zones 1 to 3 are full
      // and there is room to move.
      zones[static_cast<std::size_t>(k + 1)]->AddChild(*item, true);
    }
  // The controller deals; the seed makes the deal the level's own. A deal that is won,
  // that no moves sort, or (while another can be found) that starts with a pair made, is
  // dealt again.
  LevelRandom seeds(recipe.seed, kConfuseStream);
  bool dealt = false;
  for (int attempt = 0; attempt < kConfuseTries && !dealt; ++attempt) {
    // Each try seeds the engine's generator afresh from the level's own stream, so the same recipe
    // seed goes through the same seeds in the same order.
    engine::Random::Seed(seeds.Bits());
    if (!controller->ConfuseLevel()) {
      out.error = recipe.file + ": the level's items cannot fill its zones";
      return out;
    }
    const PairBoard board = BoardOf(controller->SceneZones());
    const bool pairsAtStart = PairsMade(board) > 0 && attempt < kConfuseTries / 2;
    // The search runs last because it costs the most. A board it gives up on at its state limit is
    // refused like one that cannot be sorted.
    dealt = !controller->IsWin() && !pairsAtStart && SolvePairs(board).has_value();
  }
  controller->dropzones.clear();
  for (MG09_Dropzone* zone : controller->SceneZones()) controller->dropzones.emplace_back(zone);
  if (!dealt || controller->IsWin()) {
    out.error =
        recipe.file + ": no arrangement that is not won and can be sorted came from the seed";
    return out;
  }
  if (r.tutorial) {
    // Zone 1 exists because a level has at least two pairs. If the deal left its first slot free,
    // no tutorial is added.
    MG09_DragableItem* start = zones[1]->ListSlot().front().child.get();
    if (start) AddTutorial(*zones.front(), *start);
  }
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
