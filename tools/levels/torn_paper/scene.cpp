/*
 * Builds a torn-paper level in a runtime that lives only for one call and returns its objects as
 * scene file content. The pieces start in their solved places so that the controller can record
 * them there; then Scatter moves and tilts them and Stack gives them their sorting orders. Both
 * reach the pieces by their index in the controller's ListTarget, which has to run in step with
 * the art's pieces. A step that fails returns early, with the error set and no file content.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/torn_paper/scene.h"

#include <memory>
#include <numeric>

#include "engine/animation/animator.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/torn_paper/minigame01.h"
#include "tools/levels/level_random.h"
#include "tools/levels/torn_paper/board_check.h"
#include "tools/levels/torn_paper/scatter.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

// Random streams of a recipe's seed (the cut uses the seed itself).
constexpr std::uint64_t kScatterStream = 101;
constexpr std::uint64_t kStackStream = 102;

// The shadow is a child of the piece, so it follows every later move and tilt without being placed
// again.
void AddShadow(engine::GameObject& piece, const PieceArt& art, const engine::Sprite& shadow) {
  engine::GameObject& o =
      engine::World::Current().CreateObject(engine::Animator::kShadowChild, &piece);
  // Just behind the piece at the same sorting order.
  o.SetLocalPosition({0, 0, 0.01f});
  auto* r = o.AddComponent<engine::SpriteRenderer>();
  r->sprite = shadow;
  // All zero, alpha included, so the shadow is saved fully transparent.
  r->color = {0, 0, 0, 0};
  r->drawMode = engine::SpriteDrawMode::Sliced;
  // The margin counts twice because it lies on both sides: a piece 3 units wide gets a shadow 3.24
  // wide.
  r->size = {TidyUnits(art.size.x + 2.0 * kShadowMargin),
             TidyUnits(art.size.y + 2.0 * kShadowMargin)};
}

DrageableObject_01& AddPiece(int number, const PieceArt& art, int distanceCheck,
                             const engine::Sprite& shadow) {
  engine::GameObject& o = engine::World::Current().CreateObject(PieceName(number));
  // This has to be the solved place: SaveSlotPoints runs while the pieces still lie here.
  o.SetPosition({art.solved.x, art.solved.y, 0});
  auto* renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer->sprite = PlannedSprite(art);
  o.AddComponent<engine::PolygonCollider2D>()->points = art.outline;
  auto* animator = o.AddComponent<engine::Animator>();
  animator->controller = kPieceAnimations;
  auto* piece = o.AddComponent<DrageableObject_01>();
  piece->animTouch = engine::Ref<engine::Animator>(animator);
  piece->sprRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
  piece->distanceCheck = distanceCheck;
  AddShadow(o, art, shadow);
  return *piece;
}

void AddCorner(const char* name, engine::Vec2 at) {
  engine::World::Current().CreateObject(name).SetPosition({at.x, at.y, 0});
}

// Empty when the pieces lie scattered as the board's rules want, else why not.
std::string Scatter(Minigame01& controller, const LevelArt& art, const PlayArea& area,
                    const LevelRecipe& recipe) {
  std::vector<ScatterPiece> pieces;
  // Holds pointers to the art's images, so the art has to outlive both lists built here.
  for (const PieceArt& p : art.pieces) pieces.push_back({&p.image, p.size, p.solved});
  // The qualified name picks the header's Scatter, not this function.
  const ScatterResult dealt =
      levels::Scatter(pieces, art.picture, area, recipe.seed, kScatterStream);
  if (!dealt.ok()) return dealt.error;
  std::vector<BoardPiece> board;
  for (std::size_t k = 0; k < dealt.poses.size(); ++k) {
    // Pose k belongs to art piece k, so ListTarget has to keep the order in which the pieces were
    // created. The caller's size check keeps k in range.
    engine::GameObject& o = controller.ListTarget[k]->gameObject();
    o.SetPosition({dealt.poses[k].position.x, dealt.poses[k].position.y, 0});
    o.SetRotation(dealt.poses[k].tilt);
    board.push_back({o.name(), &art.pieces[k].image, art.pieces[k].solved, dealt.poses[k]});
  }
  // The same rules `levels check` asks of the level, so that a level built is never refused.
  return BoardFault(board);
}

// A random stack, all of it below the solved pieces' order, so a solved picture lies on
// top of whatever else the level holds.
void Stack(Minigame01& controller, const LevelRecipe& recipe) {
  const int n = static_cast<int>(controller.ListTarget.size());
  std::vector<int> rank(static_cast<std::size_t>(n));
  std::iota(rank.begin(), rank.end(), 0);
  LevelRandom random(recipe.seed, kStackStream);
  Shuffle(rank, random);
  for (int k = 0; k < n; ++k) {
    // The ranks are a shuffled 0 to n - 1, so no two pieces share an order. With 6 pieces, rank 0
    // gives the solved order minus 6 and rank 5 the solved order minus 1.
    const int order = Minigame01::kSolvedSortingOrder - n + rank[static_cast<std::size_t>(k)];
    DrageableObject_01& piece = *controller.ListTarget[static_cast<std::size_t>(k)];
    piece.sprRenderer->sortingOrder = order;
    // The shadow takes the same order as its piece; with another one, the small z offset from
    // AddShadow would no longer decide which of the two lies in front.
    if (auto* shadow = piece.gameObject().FindChild(engine::Animator::kShadowChild))
      shadow->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
  }
}

// The pointers are borrowed from the scene and hold only while it lives. Shadows are not listed,
// since they hang under their pieces.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

// Padded to two digits: 7 gives Piece_07 and 12 gives Piece_12.
std::string PieceName(int number) {
  return (number < 10 ? "Piece_0" : "Piece_") + std::to_string(number);
}

LevelScene ComposeTornPaperScene(const LevelRecipe& recipe, const LevelArt& art,
                                 const PlayArea& area) {
  const TornPaperRecipe& paper = recipe.as<TornPaperRecipe>();
  LevelScene out;
  std::string why;
  const engine::Sprite shadow = engine::Sprite::Find(kShadowSprite, &why);
  if (!shadow) {
    out.error = recipe.file + ": the shared shadow sprite \"" + kShadowSprite + "\": " + why;
    return out;
  }
  // Has to exist before the first object is made, because the helpers above reach the world
  // through World::Current(). It ends with this function, so nothing that points into it may
  // leave.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  auto* controller = world.CreateObject("Minigame01").AddComponent<Minigame01>();
  AddCorner(Minigame01::kClampBottomName, {area.drag.x, area.drag.y});
  AddCorner(Minigame01::kClampTopName, {area.drag.x + area.drag.w, area.drag.y + area.drag.h});
  for (std::size_t k = 0; k < art.pieces.size(); ++k)
    AddPiece(static_cast<int>(k) + 1, art.pieces[k], paper.distanceCheck, shadow);

  // Has to come before Scatter, which overwrites the solved positions.
  controller->SaveSlotPoints();
  // The size is compared first, so the clamp is set up only when every piece was taken. Scatter
  // and Stack rely on this check when they index ListTarget.
  if (controller->ListTarget.size() != art.pieces.size() || !controller->InitClampVector()) {
    out.error = recipe.file + ": the controller did not take the pieces and the drag area";
    return out;
  }
  if (std::string error = Scatter(*controller, art, area, recipe); !error.empty()) {
    out.error = recipe.file + ": " + error;
    return out;
  }
  Stack(*controller, recipe);
  // Comes after Scatter, so that the overlay gets the first piece's scattered position as its
  // start and the recorded solved one as its end.
  if (paper.tutorial) {
    const DrageableObject_01& first = *controller->ListTarget.front();
    AddTutorialOverlay(first.gameObject().position().xy(), first.InitPos.xy());
  }
  // Saved last: an object changed or added after this would not be in the file.
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
