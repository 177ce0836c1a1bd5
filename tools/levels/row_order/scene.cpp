/*
 * Builds a level's scene in a private world and returns it as saved objects, or returns an error
 * text with no file. The slots and pictures are first laid out in solved order, because the
 * controller records the solution from the row as it stands. Only then are the pictures moved into
 * the seeded start order, checked against the win rule and, if asked for, given a tutorial hand.
 * Moving the shuffle before the recording would make the shuffled row the solution.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/row_order/scene.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/row_order/minigame02.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"
#include "tools/levels/row_order/art.h"
#include "tools/levels/row_order/plan.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

constexpr std::uint64_t kStartStream = 301;
constexpr int kStartTries = 500;

// The type each solved index carries: the index itself for strips, the rank for the rules.
int TypeOf(const RowOrderRecipe& r, int solvedIndex) {
  // Four strips carry 0, 1, 2, 3; four cards or sized pictures carry 1, 2, 3, 4.
  return r.strips() ? solvedIndex : solvedIndex + 1;
}

// The pointers are borrowed from the scene, so they must not outlive it.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& root : scene.roots()) roots.push_back(root.get());
  return roots;
}

}  // namespace

// Shuffles until an order is hard enough. With 4 pieces at most 4 / 3 = 1 may be in place and at
// least 2 moves must be needed: {1, 0, 3, 2} has none in place and takes 2 moves, so it is kept,
// while {1, 2, 3, 0} is solved by a single move and is refused. If every try fails, the last
// shuffle is returned as it is, so the caller still has to check that it is not solved.
std::vector<int> RowStartOrder(const LevelRecipe& recipe) {
  const RowOrderRecipe& r = recipe.as<RowOrderRecipe>();
  LevelRandom random(recipe.seed, kStartStream);
  std::vector<int> order(static_cast<std::size_t>(r.pieces));
  std::vector<int> solved(order.size());
  std::iota(solved.begin(), solved.end(), 0);
  std::vector<int> reversed(solved.rbegin(), solved.rend());
  for (int attempt = 0; attempt < kStartTries; ++attempt) {
    // Each try shuffles the solved list afresh instead of the result of the try before.
    order = solved;
    Shuffle(order, random);
    int inPlace = 0;
    for (std::size_t i = 0; i < order.size(); ++i) inPlace += order[i] == solved[i];
    const bool won = order == solved || (r.alternative && order == reversed);
    // Most pictures start away from their place, and the row needs a move for nearly each.
    if (!won && inPlace <= r.pieces / 3 && RowMovesToSolve(order, solved) >= r.pieces - 2) break;
  }
  return order;
}

LevelScene ComposeRowOrderScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  const RowOrderRecipe& r = recipe.as<RowOrderRecipe>();
  const RowLayout l = RowLayoutOf(r, art);
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  engine::GameObject& root = LevelCanvas(world, "Minigame02");
  auto* controller = root.AddComponent<Minigame02>();
  controller->CheckType = r.strips() ? CheckWinType::ChildIndex : CheckWinType::Type;

  // The art ends with the shadow and then the slot: for 4 pieces, 0 to 3 are the pictures, 4 is
  // the shadow and 5 the slot.
  const PieceArt& slotArt = art.pieces.back();
  engine::GameObject& slots = world.CreateObject("Slots", &root);
  Rect(slots, {10.8f, 19.2f});
  for (int k = 0; k < r.pieces; ++k) {
    engine::GameObject& slot = world.CreateObject("Slot_" + std::to_string(k + 1), &slots);
    Rect(slot, slotArt.size);
    slot.SetPosition({TidyUnits(l.SlotX(k)), l.y, 0});
    auto* image = slot.AddComponent<engine::Image>();
    image->sprite = PlannedSprite(slotArt);
    // Slots and shadows take no presses, which leaves them to the faces of the pictures.
    image->raycastTarget = false;
  }

  engine::GameObject& rowObject = world.CreateObject("Row", &root);
  // There is one gap fewer than there are pieces: 4 pieces 2 wide with gaps of 0.5 make 9.5.
  Rect(rowObject, {l.pieceWidth * r.pieces + l.gap * (r.pieces - 1), l.pieceHeight});
  rowObject.SetPosition({0, l.y, 0});
  auto* row = rowObject.AddComponent<MG02_DropZone>();
  row->Minigame02 = controller;
  controller->MG02_DropZone = row;

  std::vector<MG02_Draggeable*> pictures;
  for (int k = 0; k < r.pieces; ++k) {
    const PieceArt& pieceArt = art.pieces[static_cast<std::size_t>(k)];
    engine::GameObject& o = world.CreateObject("Picture_" + std::to_string(k + 1), &rowObject);
    Rect(o, {1, 1});
    o.SetPosition({TidyUnits(l.SlotX(k)), l.y, 0});
    engine::GameObject& shadow = world.CreateObject(MG02_Draggeable::kShadowName, &o);
    const PieceArt& shadowArt = art.pieces[art.pieces.size() - 2];
    Rect(shadow, shadowArt.size);
    shadow.SetLocalPosition({0.08f, -0.12f, 0});
    auto* shade = shadow.AddComponent<engine::Image>();
    shade->sprite = PlannedSprite(shadowArt);
    shade->raycastTarget = false;
    shadow.SetActive(false);
    engine::GameObject& face = world.CreateObject(MG02_Draggeable::kImageName, &o);
    Rect(face, pieceArt.size);
    face.SetLocalPosition({0, 0, 0});
    face.AddComponent<engine::Image>()->sprite = PlannedSprite(pieceArt);
    auto* picture = o.AddComponent<MG02_Draggeable>();
    picture->type = TypeOf(r, k);
    // Must follow the creation of the face, since the picture takes its size from the sprite
    // there.
    picture->Resize();
    // This list stays in solved order when the children are rearranged later, so a solved index
    // finds its picture.
    pictures.push_back(picture);
  }

  // Recorded on the solved row.
  if (controller->CheckType != CheckWinType::ChildIndex && !row->SaveInitPos()) {
    out.error = recipe.file + ": the row holds something that is not a picture";
    return out;
  }
  controller->SaveDataWin();
  // A picture missing from the recorded row would leave a solution of the wrong length, so the
  // counts must match.
  if (row->ListChildrents.size() != pictures.size()) {
    out.error = recipe.file + ": the row holds something that is not a picture";
    return out;
  }
  // Copied from the list SaveDataWin has just filled, so it has to come after that call: 1, 2, 3,
  // 4 gives 4, 3, 2, 1.
  if (r.alternative) {
    controller->ListSiblingIndexType2.assign(controller->ListSiblingIndexType.rbegin(),
                                             controller->ListSiblingIndexType.rend());
  }

  // The designer's shuffle: the row starts in the seeded order.
  const std::vector<int> order = RowStartOrder(recipe);
  // Places are filled from the left, so each picture comes from its own place or further right and
  // those already set stay put. For {2, 0, 1}, picture 2 goes to the front first, and 0 and 1 then
  // already stand right.
  for (std::size_t i = 0; i < order.size(); ++i)
    pictures[static_cast<std::size_t>(order[i])]->gameObject().SetSiblingIndex(static_cast<int>(i));
  // A separate pass, because a picture's child index can still shift until the last one has been
  // placed.
  for (MG02_Draggeable* picture : pictures)
    picture->gameObject().SetPosition(row->SlotOf(picture->gameObject().SiblingIndex()));
  // Catches the case where the tries ran out on a solved order, and also a reversed one where that
  // counts as a win.
  if (controller->IsWin()) {
    out.error = recipe.file + ": seed: the starting order is already solved";
    return out;
  }

  // The hand shows the same first move the plan would make. A size row starting as {1, 0, 3, 2}
  // has types 2, 1, 4, 3, so the hand goes from slot 1 to slot 0.
  if (r.tutorial) {
    std::vector<int> types;
    for (int solvedIndex : order) types.push_back(TypeOf(r, solvedIndex));
    std::vector<int> solution;
    for (int k = 0; k < r.pieces; ++k) solution.push_back(TypeOf(r, k));
    if (auto move = NextRowMove(types, solution)) {
      const engine::Vec3 from = row->SlotOf(move->from), to = row->SlotOf(move->to);
      AddTutorialOverlay(from.xy(), to.xy());
    }
  }
  controller->TWCheckWin = {};
  // Saving comes last, so the file holds the shuffled row and its final positions, and it happens
  // while the runtime that owns the objects is still alive.
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
