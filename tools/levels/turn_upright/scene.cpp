/*
 * Builds a level's scene in an engine runtime of its own and returns it as saved file content, or
 * as an error. One walk over the art's pieces makes plain pictures of the board, the card and the
 * still parts, and gives the others a MG05_RotateItem with the picture on a child object. The
 * controller gathers its parts only after that walk, and the start turns and the tutorial hand go
 * by its list. Saving comes last and inside the function, because the runtime ends with it.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/turn_upright/scene.h"

#include <cmath>
#include <memory>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/turn_upright/minigame05.h"
#include "game/minigames/turn_upright/mg05_tutorial.h"
#include "tools/levels/level_random.h"
#include "tools/levels/play_area.h"
#include "tools/levels/turn_upright/art.h"

namespace piecewise::levels {
namespace {

// Mixed with the part's index in StartTurn; another value would give existing seeds different
// start turns.
constexpr std::uint64_t kTurnStream = 201;
constexpr const char* kHandSprite = "ui/icon_hand";
constexpr float kHandPixels = 150;
// The fingertip of the pointing hand, as a share of the image from its lower-left corner.
constexpr engine::Vec2 kFingertip{0.42f, 0.96f};

engine::SpriteRenderer& AddPicture(engine::GameObject& o, const PieceArt& art, int order) {
  auto* r = o.AddComponent<engine::SpriteRenderer>();
  r->sprite = PlannedSprite(art);
  r->sortingOrder = order;
  return *r;
}

// Must run after the part has its final position, which is copied here once and not followed
// later.
void AddTutorial(const MG05_RotateItem& first, float discUnits) {
  engine::GameObject& overlay = engine::World::Current().CreateObject("Tutorial");
  auto* tutorial = overlay.AddComponent<MG05_Tutorial>();
  auto* rect = overlay.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({1080, 1920});
  auto* canvas = overlay.AddComponent<engine::Canvas>();
  canvas->renderMode = engine::RenderMode::WorldSpace;
  canvas->sortingOrder = kUprightTutorialOrder;
  rect->SetAnchoredPosition({0, 0});
  overlay.SetLocalPosition({0, 0, 0});
  // One canvas unit becomes one sprite pixel, which is why world positions and lengths are
  // multiplied by kPixelsPerUnit below.
  overlay.SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});
  tutorial->centre = first.gameObject().position().xy() * kPixelsPerUnit;
  // The circle keeps to 34% of the disc's width from the centre, inside the edge at 50%.
  tutorial->radius = TidyUnits(discUnits * kPixelsPerUnit * 0.34f);

  engine::GameObject& hand = engine::World::Current().CreateObject(MG05_Tutorial::kHandChild, &overlay);
  auto* handRect = hand.AddComponent<engine::RectTransform>();
  handRect->SetAnchorMin({0.5f, 0.5f});
  handRect->SetAnchorMax({0.5f, 0.5f});
  // With the pivot on the fingertip, 63 pixels from the left and 144 from the bottom of the 150
  // pixel image, the anchored position places the fingertip and not the image's middle.
  handRect->SetPivot(kFingertip);
  handRect->SetSizeDelta({kHandPixels, kHandPixels});
  handRect->SetAnchoredPosition(tutorial->HandAt(tutorial->angle));
  auto* image = hand.AddComponent<engine::Image>();
  image->sprite = engine::Sprite::Find(kHandSprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
}

// The pointers are borrowed from the scene, so the list must not outlive it.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

// Pads to two digits, so 9 gives Part_09 and 12 gives Part_12.
std::string UprightPartName(int number) {
  return (number < 10 ? "Part_0" : "Part_") + std::to_string(number);
}

// Each part draws from its own stream, so its turn depends only on the seed, its index and
// leastTurn. The first draw sets the size and the second the side: with leastTurn 60, draws of
// 0.25 and 0.3 give 60 + 120 * 0.25 = 90, then -90.
float StartTurn(std::uint64_t seed, int part, int leastTurn) {
  LevelRandom random(seed, kTurnStream + static_cast<std::uint64_t>(part) * 7919);
  const float span = 180.0f - static_cast<float>(leastTurn);
  const float magnitude = static_cast<float>(leastTurn) + span * static_cast<float>(random.Unit());
  const float rounded = std::round(magnitude);
  // The negative side stops at 179, because -180 is the same turn as 180 and lies outside the
  // promised range.
  return random.Unit() < 0.5 ? -std::min(rounded, 179.0f) : std::min(rounded, 180.0f);
}

// On failure error is set and file is left unfilled, so callers must look at error first.
LevelScene ComposeTurnUprightScene(const LevelRecipe& recipe, const LevelArt& art) {
  const TurnUprightRecipe& r = recipe.as<TurnUprightRecipe>();
  LevelScene out;
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  auto* controller = world.CreateObject("Minigame05").AddComponent<Minigame05>();
  float discUnits = 0;
  int number = 0, still = 0;
  for (const PieceArt& piece : art.pieces) {
    if (IsBoardSprite(piece.sprite)) {
      engine::GameObject& board = world.CreateObject("Board");
      board.SetPosition({piece.solved.x, piece.solved.y, 0});
      AddPicture(board, piece, kUprightBoardOrder);
      continue;
    }
    if (IsPreviewSprite(piece.sprite)) {
      engine::GameObject& card = world.CreateObject("Preview");
      card.SetPosition({piece.solved.x, piece.solved.y, 0});
      AddPicture(card, piece, kUprightBoardOrder);
      continue;
    }
    // Whatever is neither board, card nor turning part lands here and gets no MG05_RotateItem, so
    // it cannot be turned. Still parts have their own count, which keeps the Part_ numbers without
    // gaps.
    if (!IsTurningPartSprite(piece.sprite)) {
      engine::GameObject& o = world.CreateObject("Still_" + std::to_string(++still));
      o.SetPosition({TidyUnits(piece.solved.x), TidyUnits(piece.solved.y), 0});
      AddPicture(o, piece, kUprightPartOrder);
      continue;
    }
    engine::GameObject& o = world.CreateObject(UprightPartName(++number));
    o.SetPosition({TidyUnits(piece.solved.x), TidyUnits(piece.solved.y), 0});
    engine::GameObject& image = world.CreateObject(MG05_RotateItem::kImageChild, &o);
    AddPicture(image, piece, kUprightPartOrder);
    auto* part = o.AddComponent<MG05_RotateItem>();
    part->fric = static_cast<float>(r.fric);
    // Comes after AddPicture because the collider is sized by the picture, and while the part is
    // still upright.
    if (!part->ResizeCol()) {
      out.error = recipe.file + ": part " + o.name() + " has no picture to size its collider by";
      return out;
    }
    discUnits = piece.size.x;
  }
  const std::vector<MG05_RotateItem*> parts = controller->SceneParts();
  if (parts.empty()) {
    out.error = recipe.file + ": the level has no part to turn";
    return out;
  }
  // The index is the place in the controller's list, not the number in the part's name. Turning
  // the parent object carries the picture child along.
  for (std::size_t k = 0; k < parts.size(); ++k)
    parts[k]->gameObject().SetRotation(StartTurn(recipe.seed, static_cast<int>(k), r.leastTurn));
  if (r.tutorial) AddTutorial(*parts.front(), discUnits);
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
