/*
 * Builds a scroll level's scene in a temporary engine runtime and saves it as a scene file. It
 * plans the layout again from the recipe and the size kept in the art, then sets up the canvas
 * with its controller, the frame, one cover per band and, if asked for, the tutorial hand. The art
 * must be the one MakeScrollTextureArt made without error for the same recipe, since bands are
 * matched to pieces by index and the frame is taken from the end.
 */
#include "tools/levels/scroll_texture/scene.h"

#include <cmath>
#include <memory>

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/scroll_texture/minigame03_2.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/play_area.h"
#include "tools/levels/scroll_texture/art.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

// The tutorial hand slides this far either side of the first band's middle.
constexpr float kTutorialReach = 1.6f;
// A press count no player reaches, so that presses alone do not send the hand away.
constexpr int kTutorialNeverCounted = 1000000;

// Carries the texture's name and size and no pixels, which is what the scene needs to refer to a
// band's picture.
std::shared_ptr<engine::TextureInfo> PlannedTexture(const PieceArt& art) {
  auto texture = std::make_shared<engine::TextureInfo>();
  texture->name = art.sprite;
  texture->width = art.image.width();
  texture->height = art.image.height();
  return texture;
}

// Borrowed pointers: the scene keeps ownership, so the list is good only while the scene lives.
std::vector<engine::GameObject*> Roots(engine::Scene& scene) {
  std::vector<engine::GameObject*> roots;
  for (const auto& r : scene.roots()) roots.push_back(r.get());
  return roots;
}

}  // namespace

LevelScene ComposeScrollTextureScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  const ScrollTextureRecipe& r = recipe.as<ScrollTextureRecipe>();
  // art.picture is in world units, so the pixels are rounded and not cut off: 8.97 units must come
  // back as 897. One pixel less would draw other offsets than those the textures were turned by.
  const int width = static_cast<int>(std::lround(art.picture.w * kPixelsPerUnit));
  const int height = static_cast<int>(std::lround(art.picture.h * kPixelsPerUnit));
  const ScrollTexturePlan plan = PlanScrollTexture(recipe, width, height);
  if (!plan.error.empty()) {
    out.error = recipe.file + ": " + plan.error;
    return out;
  }
  // The runtime is local and its objects end with it, so the scene has to be saved before this
  // function returns.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);
  engine::GameObject& root = LevelCanvas(world, "Minigame03_2");
  auto* controller = root.AddComponent<Minigame03_2>();

  const PieceArt& frameArt = art.pieces.back();
  StillPicture(world, root, "Frame", frameArt);

  for (int k = 0; k < r.bands; ++k) {
    const ScrollBandPlan& b = plan.bands[static_cast<std::size_t>(k)];
    const PieceArt& bandArt = art.pieces[static_cast<std::size_t>(k)];
    engine::GameObject& o = world.CreateObject("Cover_" + std::to_string(k + 1), &root);
    Rect(o, b.size);
    o.SetPosition({b.centre.x, b.centre.y, 0});
    auto* picture = o.AddComponent<engine::RawImage>();
    picture->texture = engine::Texture(PlannedTexture(bandArt));
    picture->raycastTarget = false;
    o.AddComponent<engine::BoxCollider2D>()->size = b.size;
    auto* cover = o.AddComponent<CoverDrag2>();
    cover->coverSprite = engine::Ref<engine::RawImage>(picture);
    // Offsets count in band widths, so one over the width scrolls the picture as far as the finger
    // moves: a band 9 units wide gets 0.11111. Five decimals keep the number short in the file.
    cover->dragCoverSpeed = static_cast<float>(std::round(1e5 / b.size.x) / 1e5);  // with the finger
    // The recipe counts in thousandths of the width: a snap of 60 becomes 0.06.
    cover->distCheck = static_cast<float>(r.snap) / 1000;
    // Scrolled one whole copy on into its right place, the designer records it ...
    picture->uvRect = {static_cast<float>(1 + b.rightPos), 0, 1, 1};
    cover->SaveRightPos();
    // ... and then scrolls it to where the level starts.
    cover->startX = b.startX;
    // The start goes into startX, x and the picture's uvRect alike, so that they agree in the
    // saved file. It must follow SaveRightPos, which would otherwise record the start as the right
    // place.
    cover->x = static_cast<float>(b.startX);
    picture->uvRect.x = static_cast<float>(b.startX);
  }
  // The controller is saved with its list of covers empty.
  controller->listCovers.clear();

  if (r.tutorial) {
    const ScrollBandPlan& first = plan.bands.front();
    engine::GameObject& overlay =
        AddTutorialOverlay({first.centre.x - kTutorialReach, first.centre.y},
                           {first.centre.x + kTutorialReach, first.centre.y});
    // The hand stays through presses elsewhere (the first launch's sound advice is tapped
    // away) and goes when the player first scrolls a band.
    auto* hand = overlay.GetComponent<Minigame01_Tutorial>();
    hand->countTouchDestroy = kTutorialNeverCounted;
    // The controller gets hold of the hand because it is the scrolling of a band, and not a press,
    // that ends the tutorial.
    controller->tutorial = engine::Ref<Minigame01_Tutorial>(hand);
  }
  out.file = engine::SaveObjects(Roots(scene));
  return out;
}

}  // namespace piecewise::levels
