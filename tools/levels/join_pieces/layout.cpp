/*
 * Makes the sprites and the scene of a piece-joining level. MakeJoinArt sets each picture on a
 * coloured card, cuts it into a grid and records each piece's offset from the picture's centre.
 * ComposeJoinScene then scatters the pieces and builds the game objects in a runtime of its own,
 * which it saves as the scene file. Both walk the pieces stage by stage in numbered order, and
 * that shared order is all that ties a sprite to its place. The scatter draws come from the
 * recipe's seed, so the same recipe and art give the same layout.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/join_pieces/layout.h"

#include <algorithm>
#include <cmath>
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
#include "game/minigames/join_pieces/minigame06.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/join_pieces/recipe.h"
#include "tools/levels/level_random.h"
#include "tools/levels/picture_cuts.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Goes with the recipe's seed into the random draws, so changing it moves the scattered pieces of
// existing recipes.
constexpr std::uint64_t kScatterStream = 601;
// For each piece every try is made, even after a place that costs nothing.
constexpr int kScatterTries = 400;
// The most of a piece another may cover where it is scattered.
constexpr float kMostHidden = 0.3f;
// Taken off both sides, so the drawing has the card's side less 52 pixels to fit in.
constexpr int kCardPadding = 26;  // sprite pixels of card around the drawing
constexpr int kCardRadius = 28;
constexpr float kCardLine = 4;

// Card colours, light enough that every drawing reads on them, and their rims.
constexpr Rgba kCards[] = {{255, 244, 222, 255}, {226, 242, 255, 255}, {232, 250, 226, 255},
                           {255, 232, 238, 255}, {242, 234, 255, 255}, {255, 250, 214, 255}};
// Matched with kCards by index, so the two lists need the same length and order.
constexpr Rgba kRims[] = {{214, 162, 96, 255},  {104, 152, 204, 255}, {112, 178, 104, 255},
                          {212, 120, 146, 255}, {150, 122, 204, 255}, {200, 172, 72, 255}};

// Distance from a pixel to a rounded square's edge: below 0 inside.
float RoundedBox(float x, float y, float side, float radius) {
  // The square runs from 0 to `side` on both axes, so its centre is at half, half.
  const float half = side / 2;
  const float qx = std::abs(x - half) - half + radius, qy = std::abs(y - half) - half + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The drawing on a rounded card with a rim, so that every piece is a solid tile.
Image Card(const Image& drawing, int side, int colour) {
  Image card(side, side);
  // The remainder lets any colour number pick a card: with six cards, 7 takes the one at index 1.
  const Rgba fill = kCards[colour % std::size(kCards)], rim = kRims[colour % std::size(kRims)];
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Measured at the middle of the pixel, which keeps the card symmetrical.
      const float d = RoundedBox(x + 0.5f, y + 0.5f, static_cast<float>(side), kCardRadius);
      if (d > 0.5f) continue;
      Rgba c = d > -kCardLine ? rim : fill;
      // Fades the outermost pixels to smooth the edge: half a pixel inside gives full alpha, on
      // the edge 0.5 gives 127, and half a pixel outside gives none.
      c.a = static_cast<std::uint8_t>(c.a * std::clamp(0.5f - d, 0.0f, 1.0f));
      card.at(x, y) = c;
    }
  const PixelRect solid = drawing.OpaqueBounds();
  // A clear drawing has no bounds to scale by, so the card is left plain.
  if (solid.empty()) return card;
  const Image cropped = drawing.Crop(solid);
  const int room = side - 2 * kCardPadding;
  // The smaller ratio wins, so the whole drawing fits and keeps its shape; small drawings are
  // enlarged.
  const double scale = std::min(static_cast<double>(room) / cropped.width(),
                                static_cast<double>(room) / cropped.height());
  const int w = std::max(1, static_cast<int>(std::lround(cropped.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(cropped.height() * scale)));
  const Image fitted = cropped.Resized(w, h);
  const int x0 = (side - w) / 2, y0 = (side - h) / 2;
  // Blended and not copied, so that the card shows through the drawing's soft edges.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) card.at(x0 + x, y0 + y) = Over(card.at(x0 + x, y0 + y), fitted.at(x, y));
  return card;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Rectangles that only touch have a width or height of 0 and count as apart.
  return w > 0 && h > 0 ? w * h : 0;
}

// `index` counts from 1, as the pieces do. `rect` is where the piece itself lies, while `holder`
// is where its picture's centre would then be.
struct Placed {
  int stage = 0, index = 0;
  Vec2 holder;
  engine::Rect rect;
};

// Each piece's holder: the piece wholly inside the play area, overlapping the others as
// little as the draws allow, and no two neighbours anywhere near joined.
std::vector<Placed> Scatter(const LevelRecipe& recipe, const LevelArt& art) {
  const JoinPiecesRecipe& r = recipe.as<JoinPiecesRecipe>();
  const engine::Rect area = PlayArea{}.scatter;
  LevelRandom random(recipe.seed, kScatterStream);
  std::vector<Placed> placed;
  for (int s = 0; s < r.stages; ++s)
    for (int k = 1; k <= r.pieces(); ++k) {
      // Pieces lie stage after stage: with 4 to a picture, piece 1 of the second stage is at 1 * 4
      // + 1 - 1 = 4.
      const PieceArt& piece = art.pieces[static_cast<std::size_t>(s * r.pieces() + k - 1)];
      Placed best;
      float bestCost = 0;
      for (int attempt = 0; attempt < kScatterTries; ++attempt) {
        // Drawn half a piece in from each edge, so the piece is wholly inside the area.
        Vec2 centre{
            static_cast<float>(random.Range(area.x + piece.size.x / 2, area.x + area.w - piece.size.x / 2)),
            static_cast<float>(random.Range(area.y + piece.size.y / 2, area.y + area.h - piece.size.y / 2))};
        if (k == 1) {
          // The first piece lies where its whole picture would fit around it: the player
          // can build the picture on it without moving it first.
          const float half = art.picture.w / 2;
          // Draws the centre of the whole picture, half a picture in from the edges, and then
          // steps out to where piece 1 sits in it. The two draws above are spent all the same, so
          // leaving them out would change the layouts.
          centre = Vec2{static_cast<float>(random.Range(area.x + half, area.x + area.w - half)),
                        static_cast<float>(random.Range(area.y + half, area.y + area.h - half))} +
                   piece.solved;
        }
        // Taking the solved offset from the piece's centre gives its holder, the reverse of how
        // the scene later places the piece.
        Placed p{s, k, {TidyUnits(centre.x - piece.solved.x), TidyUnits(centre.y - piece.solved.y)},
                 {centre.x - piece.size.x / 2, centre.y - piece.size.y / 2, piece.size.x, piece.size.y}};
        // Counts only the pieces already placed; a later piece has to find room around the earlier
        // ones.
        float cost = 0;
        for (const Placed& q : placed) {
          // A little overlap is fine; a piece mostly hidden under another is not.
          const float shared = Overlap(p.rect, q.rect);
          const float smaller = std::min(p.rect.w * p.rect.h, q.rect.w * q.rect.h);
          // Shared area costs its own size. For pieces of 2 square units the limit is 0.6: sharing
          // 0.5 costs 0.5, while sharing 0.7 costs 50.7.
          cost += shared + (shared > kMostHidden * smaller ? 50 : 0);
          // Keeps pieces of one picture from starting close to a join, since holders that meet
          // mean pieces that fit. It is a heavy cost and not a ban: if every try is too near, the
          // cheapest is still used.
          if (q.stage == s && Vec2::Distance(q.holder, p.holder) < 4 * kJoinRadius) cost += 100;
        }
        // The first try is always taken, so `best` is never left unset; among equal costs the
        // earliest stays.
        if (attempt == 0 || cost < bestCost) {
          best = p;
          bestCost = cost;
        }
      }
      placed.push_back(best);
    }
  return placed;
}

}  // namespace

int SnakeIndex(int row, int column, int columns) {
  // Odd rows are numbered backwards, so that consecutive pieces share an edge. With 3 columns the
  // first row is 1, 2, 3 and the second reads 6, 5, 4 from the left, which puts 4 right under 3.
  return row * columns + (row % 2 == 0 ? column : columns - 1 - column) + 1;
}

LevelArt MakeJoinArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const JoinPiecesRecipe& r = recipe.as<JoinPiecesRecipe>();
  const std::string folder = LevelSpriteFolder(recipe.name);
  const int side = CardPixels(r.stages);
  // A failure returns at once with the art made so far, so the caller must look at the error
  // before using the pieces.
  for (int s = 0; s < r.stages; ++s) {
    const std::string& picture = r.pictures[static_cast<std::size_t>(s)];
    auto source = ReadListedPicture(recipe, picture, contentRoot, art);
    if (!source) return art;
    // Adding the stage number gives the two pictures of one level different cards.
    const Image card = Card(*source, side, static_cast<int>(recipe.seed) + s);
    PictureCuts cuts = CutGrid(card, r.rows, r.columns);
    if (!cuts.ok()) {
      art.error = recipe.file + ": rows: " + cuts.error;
      return art;
    }
    // Sized beforehand, so that each cut can be put at its snake number whatever order the cuts
    // come in.
    std::vector<PieceArt> stage(static_cast<std::size_t>(r.pieces()));
    for (PictureCut& cut : cuts.pieces) {
      const int k = SnakeIndex(cut.row, cut.column, r.columns);
      PieceArt& piece = stage[static_cast<std::size_t>(k - 1)];
      piece.sprite = folder + "/s" + std::to_string(s + 1) + "_piece_" + std::to_string(k);
      piece.size = {cut.rect.w / kPixelsPerUnit, cut.rect.h / kPixelsPerUnit};
      // From the picture's centre to the piece's, in units. Pixel rows count downwards but the
      // scene's y goes up, so the second line is subtracted the other way round. On a 400 pixel
      // card, a 200 pixel piece at the top left is 100 pixels left and 100 up.
      piece.solved = {TidyUnits((cut.rect.x + cut.rect.w / 2.0 - side / 2.0) / kPixelsPerUnit),
                      TidyUnits((side / 2.0 - (cut.rect.y + cut.rect.h / 2.0)) / kPixelsPerUnit)};
      piece.image = std::move(cut.image);
    }
    for (PieceArt& piece : stage) art.pieces.push_back(std::move(piece));
  }
  const float units = side / kPixelsPerUnit;
  // Centred on the origin, as the solved offsets are; Scatter takes half its width as the room
  // needed around a picture.
  art.picture = {-units / 2, -units / 2, units, units};
  return art;
}

LevelScene ComposeJoinScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  const JoinPiecesRecipe& r = recipe.as<JoinPiecesRecipe>();
  // Exists only to build and save the scene, and goes away with the function.
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);
  engine::GameObject& root = LevelCanvas(world, "Minigame06");
  auto* controller = root.AddComponent<Minigame06>();
  const engine::Rect area = PlayArea{}.scatter;
  // The same rectangle the pieces are scattered in, so no piece starts outside the limits of
  // dragging.
  controller->ClampMin = {area.x, area.y};
  controller->ClampMax = {area.x + area.w, area.y + area.h};

  const std::vector<Placed> placed = Scatter(recipe, art);
  for (int s = 0; s < r.stages; ++s) {
    engine::GameObject& stageObject = world.CreateObject("Stage_" + std::to_string(s + 1), &root);
    Rect(stageObject, {10.8f, 19.2f});
    auto* stage = stageObject.AddComponent<MG06_Stage>();
    stage->Minigame06 = controller;
    for (int k = 1; k <= r.pieces(); ++k) {
      const PieceArt& art_k = art.pieces[static_cast<std::size_t>(s * r.pieces() + k - 1)];
      const Placed& at = placed[static_cast<std::size_t>(s * r.pieces() + k - 1)];
      engine::GameObject& holder = world.CreateObject("Holder_" + std::to_string(k), &stageObject);
      Rect(holder, {0, 0});
      // The holder has no size of its own; its position stands for the centre of the whole
      // picture.
      holder.SetPosition({at.holder, 0});
      engine::GameObject& o = world.CreateObject("Piece_" + std::to_string(k), &holder);
      o.SetTag(MG06_DraggeableItem::kDropZoneTag);
      Rect(o, art_k.size);
      // Every piece hangs at its solved offset, so bringing two holders to the same point lays
      // their pieces side by side as they were cut.
      o.SetLocalPosition({art_k.solved, 0});
      o.AddComponent<engine::Image>()->sprite = PlannedSprite(art_k);
      o.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
      o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
      auto* piece = o.AddComponent<MG06_DraggeableItem>();
      // Both count from 1: Type tells the pictures apart, and Index is the snake number, whose
      // neighbours are the pieces to join.
      piece->Type = s + 1;
      piece->Index = k;
      piece->DistanceCheck = kJoinRadius;
      piece->TouchMargin = kTouchMargin;
      piece->MG06_Stage = stage;
      piece->ResetCollider();
    }
    // Called only after all of the stage's pieces have been created under it.
    stage->TakeStock();
    controller->ListMG06_Stage.emplace_back(stage);
  }
  std::vector<engine::GameObject*> roots;
  if (r.tutorial && r.pieces() >= 2) {
    // The hand shows the first join: piece 2 laid beside piece 1.
    const Placed& first = placed[0];
    // The first two entries are pieces 1 and 2 of the first picture, as Scatter fills the list in
    // order; the test for two pieces makes this one exist.
    const Placed& second = placed[1];
    const Vec2 from{second.rect.x + second.rect.w / 2, second.rect.y + second.rect.h / 2};
    // Where piece 2 belongs while piece 1 stays where it was scattered.
    const Vec2 to = first.holder + art.pieces[1].solved;
    engine::GameObject& overlay = AddTutorialOverlay(from, to);
    // One join is the whole lesson: the hand goes at the player's first press.
    if (auto* tutorial = overlay.GetComponent<Minigame01_Tutorial>()) tutorial->countTouchDestroy = 0;
  }
  // Gathered last, so that the top-level objects made by every step above are saved.
  for (const auto& o : scene.roots()) roots.push_back(o.get());
  out.file = engine::SaveObjects(roots);
  return out;
}

}  // namespace piecewise::levels
