/*
 * Draws the sprites of a place-the-pieces level and builds its scene. MakePlaceArt turns each
 * listed picture into a sticker and a matching silhouette, then adds the boards and the tray;
 * ComposePlaceScene finds them again by their position in that list, so both must keep one order.
 * The scene is assembled in a live runtime with the game's own builder, scattered with the best of
 * many seeds, checked by UnplaceableReason, stripped of its builders and templates, and saved.
 * BoardsOf and SideOf are asked by both functions, which keeps picture sizes and places in step.
 */
#include "tools/levels/place_pieces/layout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/place_pieces/mg07_auto_setup.h"
#include "game/minigames/place_pieces/minigame07.h"
#include "game/minigames/place_pieces/object_selector.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/item_picture.h"
#include "tools/levels/level_random.h"
#include "tools/levels/place_pieces/recipe.h"
#include "tools/levels/play_area.h"
#include "tools/levels/silhouette.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Tilts and scatter draw from generators of their own, so a change in how many tilts are drawn
// leaves the scatter as it was.
constexpr std::uint64_t kTiltStream = 701;
constexpr std::uint64_t kScatterStream = 702;
constexpr int kScatterTries = 3000;
constexpr int kBorder = 10;        // sprite pixels of white sticker border round a drawing
constexpr int kShadowRoom = 8;     // round the border, for the shadow
constexpr int kShadowDrop = 5;
constexpr int kShadowBlur = 3;
constexpr int kCellGap = 44;       // between spots on the board
constexpr int kBoardPadding = 34;  // round the spots
// Where the board and the tray lie (world units), between the top bar and the buttons.
constexpr Vec2 kBoardCentre{0, 3.1f};
constexpr Vec2 kUpperBoardCentre{0, 5.0f};
constexpr Vec2 kLowerBoardCentre{0, 1.75f};
constexpr Vec2 kTrayCentre{0, -3.55f};
constexpr int kTrayWidth = 1010, kTrayHeight = 600;

constexpr Rgba kBoards[] = {{255, 236, 204, 255}, {214, 236, 255, 255}, {222, 244, 214, 255},
                            {255, 222, 230, 255}, {234, 226, 255, 255}};
// Paired with kBoards by index, and the index is wrapped by the size of kBoards, so both lists
// need the same length.
constexpr Rgba kBoardRims[] = {{206, 150, 90, 255}, {96, 144, 200, 255}, {104, 170, 98, 255},
                               {204, 112, 140, 255}, {140, 114, 200, 255}};
constexpr Rgba kSpotInk{52, 48, 84, 255};

// Chamfer distance (in pixels) from every pixel to the nearest pixel where `inside` holds.
std::vector<float> DistanceTo(int w, int h, const std::vector<bool>& inside) {
  // A step costs 1 straight and about the root of 2 diagonally; `big` must stay above any real
  // distance. A pixel two across and one down from the nearest inside pixel gets 1 + 1.4142 =
  // 2.4142, a little over the true 2.236.
  const float big = 1e9f, a = 1.0f, d = 1.4142f;
  std::vector<float> dist(static_cast<std::size_t>(w) * h);
  auto at = [&](int x, int y) -> float& { return dist[static_cast<std::size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x, y) = inside[static_cast<std::size_t>(y) * w + x] ? 0 : big;
  // The first sweep carries distances from above and from the left, reading neighbours it has
  // already settled.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float& v = at(x, y);
      if (x > 0) v = std::min(v, at(x - 1, y) + a);
      if (y > 0) v = std::min(v, at(x, y - 1) + a);
      if (x > 0 && y > 0) v = std::min(v, at(x - 1, y - 1) + d);
      if (x + 1 < w && y > 0) v = std::min(v, at(x + 1, y - 1) + d);
    }
  // The second sweep runs the other way and brings in what lies below and to the right. Both are
  // needed, and each must keep its direction, since a value builds on those just written.
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      float& v = at(x, y);
      if (x + 1 < w) v = std::min(v, at(x + 1, y) + a);
      if (y + 1 < h) v = std::min(v, at(x, y + 1) + a);
      if (x + 1 < w && y + 1 < h) v = std::min(v, at(x + 1, y + 1) + d);
      if (x > 0 && y + 1 < h) v = std::min(v, at(x - 1, y + 1) + d);
    }
  return dist;
}

// The drawing fitted into the sticker with a white border that follows its outline and a
// soft grey rim outside the border, leaving room round it for the shadow.
Image Sticker(const Image& drawing, int side) {
  // 10 + 8 = 18 pixels are kept free on each side, so a 250 pixel sticker leaves 214 for the
  // drawing.
  const int inset = kBorder + kShadowRoom;
  const Image fitted = ItemPicture(drawing, side - 2 * inset);
  Image out(side, side);
  std::vector<bool> solid(static_cast<std::size_t>(side) * side, false);
  // The threshold keeps faint edge pixels from pushing the border outwards.
  for (int y = 0; y < fitted.height(); ++y)
    for (int x = 0; x < fitted.width(); ++x)
      solid[static_cast<std::size_t>(y + inset) * side + x + inset] = fitted.at(x, y).a > 100;
  const std::vector<float> dist = DistanceTo(side, side, solid);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = dist[static_cast<std::size_t>(y) * side + x];
      // With a border of 10 the edge is at 8: white up to distance 6, grey from there to 8, then
      // fading to nothing at 9. At 8.5 the alpha is half.
      const float edge = kBorder - 2.0f;
      if (d > edge + 1) continue;
      Rgba c = d > edge - 2.0f ? Rgba{150, 150, 168, 255} : Rgba{255, 255, 255, 255};
      c.a = static_cast<std::uint8_t>(255 * std::clamp(edge + 1 - d, 0.0f, 1.0f));
      out.at(x, y) = c;
    }
  // The drawing goes on last. Its solid pixels have distance 0 and so lie on white, which shows
  // through where the drawing is partly clear.
  for (int y = 0; y < fitted.height(); ++y)
    for (int x = 0; x < fitted.width(); ++x)
      out.at(x + inset, y + inset) = Over(out.at(x + inset, y + inset), fitted.at(x, y));
  return out;
}

// A soft shadow a little below the sticker, under it: the sticker lies on the board rather
// than being printed on it.
Image WithShadow(const Image& sticker) {
  const int w = sticker.width(), h = sticker.height();
  // A box blur of the alpha, twice, shifted down.
  std::vector<float> a(static_cast<std::size_t>(w) * h), b(a.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Each pixel takes the alpha from 5 rows higher, which moves the shadow down; rows above the
      // picture count as clear.
      const int sy = y - kShadowDrop;
      a[static_cast<std::size_t>(y) * w + x] = sy >= 0 ? sticker.at(x, sy).a / 255.0f : 0.0f;
    }
  const int r = kShadowBlur;
  // Each pass averages 7 pixels along the rows into b, then 7 along the columns back into a, so
  // the result ends up in a. Reads past the border repeat the border pixel. The second pass
  // softens the boxy falloff of the first.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -r; k <= r; ++k) sum += a[static_cast<std::size_t>(y) * w + std::clamp(x + k, 0, w - 1)];
        b[static_cast<std::size_t>(y) * w + x] = sum / (2 * r + 1);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -r; k <= r; ++k) sum += b[static_cast<std::size_t>(std::clamp(y + k, 0, h - 1)) * w + x];
        a[static_cast<std::size_t>(y) * w + x] = sum / (2 * r + 1);
      }
  }
  Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At its densest the shadow has alpha 76 of 255, and the sticker is laid over it.
      const Rgba shade{36, 32, 60, static_cast<std::uint8_t>(255 * 0.3f * a[static_cast<std::size_t>(y) * w + x])};
      out.at(x, y) = Over(shade, sticker.at(x, y));
    }
  return out;
}

// Where a sticker goes: its silhouette, faint inside and darker along its rim.
Image Spot(const Image& sticker) {
  const int w = sticker.width(), h = sticker.height();
  // The distance is taken to the outside, so within the shape it tells how deep a pixel lies. The
  // sticker must come without its shadow, or the shadow's soft edge would take part in the
  // outline.
  std::vector<bool> outside(static_cast<std::size_t>(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) outside[static_cast<std::size_t>(y) * w + x] = sticker.at(x, y).a < 128;
  const std::vector<float> depth = DistanceTo(w, h, outside);
  Image shape = Silhouette(sticker, kSpotInk);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba& c = shape.at(x, y);
      const float d = depth[static_cast<std::size_t>(y) * w + x];
      // The outer 5 pixels keep 62 percent of the alpha and the rest 24: a full 255 becomes 158 on
      // the rim and 61 within.
      const float share = d < 5 ? 0.62f : 0.24f;
      c.a = static_cast<std::uint8_t>(c.a * share);
    }
  return shape;
}

// Draws a rounded rectangle filling the image, with a rim `line` pixels wide along the inside of
// its edge. The distance is negative inside, and coverage runs from full at -0.5 to none at 0.5,
// which smooths the outline.
Image Panel(int w, int h, Rgba fill, Rgba rim, float radius, float line) {
  Image panel(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = RoundedBox(x + 0.5f, y + 0.5f, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, radius);
      if (d > 0.5f) continue;
      Rgba c = d > -line ? rim : fill;
      c.a = static_cast<std::uint8_t>(c.a * std::clamp(0.5f - d, 0.0f, 1.0f));
      panel.at(x, y) = c;
    }
  return panel;
}

struct Grid {
  int columns = 1, rows = 1;
};

// Up to four pieces share one row; more take two rows with the odd one on top, so 5 gives 3
// columns and 7 gives 4.
Grid GridFor(int pieces) {
  if (pieces <= 4) return {pieces, 1};
  return {(pieces + 1) / 2, 2};
}

// Spot k's centre on the board (world units): the rows filled from the top, a short last
// row centred.
Vec2 SpotCentre(int k, int pieces, int side, Vec2 board) {
  // For 5 pieces, spot 4 is row 1, column 1 in a row of 2: x is (1 - 0.5) cells, half a cell right
  // of the board's centre, and y half a cell below it.
  const Grid g = GridFor(pieces);
  const int row = k / g.columns, column = k % g.columns;
  const int inRow = std::min(g.columns, pieces - row * g.columns);
  const float cell = static_cast<float>(side + kCellGap) / kPixelsPerUnit;
  const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * cell;
  const float y = ((g.rows - 1) / 2.0f - static_cast<float>(row)) * cell;
  return {TidyUnits(board.x + x), TidyUnits(board.y + y)};
}

// The pieces of each board: one board for all, or the first half and the rest on two
// boards one above the other, a row each.
struct Board {
  int first = 0, count = 0;
  Vec2 centre;
};

// The order matters: board s belongs to stage s, and the pieces run on from one board to the next.
// Five pieces on two boards are split into 0 to 2 above and 3 to 4 below. A stage count above 2
// still gives two boards.
std::vector<Board> BoardsOf(const PlacePiecesRecipe& r) {
  const int n = r.pieces();
  if (r.stages < 2) return {{0, n, kBoardCentre}};
  const int upper = (n + 1) / 2;
  return {{0, upper, kUpperBoardCentre}, {upper, n - upper, kLowerBoardCentre}};
}

// One size serves both boards, set by the fuller upper one: 5 pieces put 3 there and get 230, 7
// put 4 there and get 190.
int SideOf(const PlacePiecesRecipe& r) {
  if (r.stages < 2) return StickerPixels(r.pieces());
  return (r.pieces() + 1) / 2 <= 3 ? 230 : 190;
}

// An upright square round the object's centre; the object's rotation is left out.
engine::Rect BoxOf(const engine::GameObject& o, float side) {
  const Vec2 c = o.position().xy();
  return {c.x - side / 2, c.y - side / 2, side, side};
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  // Both must be positive: two boxes apart in both directions have two negative spans, whose
  // product would pass for an area.
  return w > 0 && h > 0 ? w * h : 0;
}

// How badly the pieces as scattered hide each other: the area they share, and much more
// for a piece mostly under another.
float ScatterCost(const std::vector<MG07_DraggeableItem*>& pieces, float side) {
  float cost = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const float shared = Overlap(BoxOf(pieces[i]->gameObject(), side), BoxOf(pieces[j]->gameObject(), side));
      // Sharing more than 18 percent of a sticker adds 100, the cost at which ComposePlaceScene
      // gives up. For side 2 that is an overlap above 0.72 of an area of 4.
      cost += shared + (shared > 0.18f * side * side ? 100 : 0);
    }
  return cost;
}

engine::GameObject& Child(engine::World& world, const std::string& name, engine::GameObject& parent,
                          Vec2 size) {
  engine::GameObject& o = world.CreateObject(name, &parent);
  Rect(o, size);
  return o;
}

}  // namespace

// Sizes for a single board. Five and six pieces may be larger than four because GridFor breaks
// them into rows of at most three.
int StickerPixels(int pieces) {
  if (pieces <= 3) return 250;
  if (pieces == 4) return 190;  // four in a row keep inside the safe margins
  if (pieces <= 6) return 210;
  return 190;
}

// The list comes out in a fixed order: piece k at 2k, its spot at 2k + 1, then the boards, then
// the tray. ComposePlaceScene indexes by it, so a sprite added in between would shift the rest.
LevelArt MakePlaceArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const PlacePiecesRecipe& r = recipe.as<PlacePiecesRecipe>();
  const std::string folder = LevelSpriteFolder(recipe.name);
  const int side = SideOf(r);
  const std::vector<Board> boards = BoardsOf(r);
  for (const Board& b : boards)
    for (int local = 0; local < b.count; ++local) {
      // `local` counts within a board and sets the place; k counts through the level and sets the
      // picture and the sprite name.
      const int k = b.first + local;
      const std::string& picture = r.pictures[static_cast<std::size_t>(k)];
      auto source = ReadListedPicture(recipe, picture, contentRoot, art);
      // Art returned here has neither boards nor tray, so it must not go on to ComposePlaceScene.
      if (!source) return art;
      PieceArt piece;
      piece.sprite = folder + "/piece_" + std::to_string(k);
      const Image sticker = Sticker(*source, side);
      piece.image = WithShadow(sticker);
      piece.size = {side / kPixelsPerUnit, side / kPixelsPerUnit};
      piece.solved = SpotCentre(local, b.count, side, b.centre);
      // The spot starts as a copy to share the piece's size and place exactly. It has to be copied
      // before the piece is moved into the list.
      PieceArt spot = piece;
      spot.sprite = folder + "/spot_" + std::to_string(k);
      spot.image = Spot(sticker);
      art.pieces.push_back(std::move(piece));
      art.pieces.push_back(std::move(spot));
    }
  for (std::size_t s = 0; s < boards.size(); ++s) {
    const Grid g = GridFor(boards[s].count);
    // The last gap is taken off and padding added on both sides: four stickers of 190 in a row
    // give 4 x 234 - 44 + 68 = 960 pixels.
    const int boardW = g.columns * (side + kCellGap) - kCellGap + 2 * kBoardPadding;
    const int boardH = g.rows * (side + kCellGap) - kCellGap + 2 * kBoardPadding;
    // Two boards get neighbouring entries and so differ in colour: seed 5 gives entries 0 and 1 of
    // the five.
    const int colour = static_cast<int>((recipe.seed + s) % std::size(kBoards));
    PieceArt board;
    board.sprite = folder + (boards.size() > 1 ? "/board_" + std::to_string(s + 1) : std::string("/board"));
    board.image = Panel(boardW, boardH, kBoards[colour], kBoardRims[colour], 40, 7);
    board.size = {boardW / kPixelsPerUnit, boardH / kPixelsPerUnit};
    board.solved = boards[s].centre;
    const engine::Rect r0{board.solved.x - board.size.x / 2, board.solved.y - board.size.y / 2, board.size.x,
                          board.size.y};
    if (s == 0) {
      art.picture = r0;
    } else {
      // The picture's rectangle grows to enclose each further board as well as the first.
      const float x0 = std::min(art.picture.x, r0.x), y0 = std::min(art.picture.y, r0.y);
      const float x1 = std::max(art.picture.x + art.picture.w, r0.x + r0.w);
      const float y1 = std::max(art.picture.y + art.picture.h, r0.y + r0.h);
      art.picture = {x0, y0, x1 - x0, y1 - y0};
    }
    art.pieces.push_back(std::move(board));
  }
  PieceArt tray;
  tray.sprite = folder + "/tray";
  tray.image = Panel(kTrayWidth, kTrayHeight, {255, 255, 255, 96}, {255, 255, 255, 190}, 48, 5);
  tray.size = {kTrayWidth / kPixelsPerUnit, kTrayHeight / kPixelsPerUnit};
  tray.solved = kTrayCentre;
  art.pieces.push_back(std::move(tray));
  return art;
}

// Looks at each stage in turn and returns the first reason it cannot be played as laid out, or an
// empty string. A stage passes when its pieces can each have a free spot of their Type and none
// starts within snapping distance of the spot it was matched to.
std::string UnplaceableReason(const engine::GameObject& root) {
  for (MG07_Stage* stage : root.GetComponentsInChildren<MG07_Stage>(true)) {
    stage->LoadItem();
    // Every piece matched to a spot of its own, each spot taken once (augmenting paths).
    const auto& pieces = stage->ListItem;
    const auto& spots = stage->ListDropZone;
    // For each spot the index of the piece that holds it, -1 while it is free.
    std::vector<int> owner(spots.size(), -1);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      // Fresh for each piece, so one search tries a spot at most once and the recursion ends.
      std::vector<bool> seen(spots.size(), false);
      std::function<bool(std::size_t)> place = [&](std::size_t i) {
        for (std::size_t s = 0; s < spots.size(); ++s) {
          if (seen[s] || spots[s]->Type != pieces[i]->Type || spots[s]->isDone) continue;
          seen[s] = true;
          // A taken spot can still be won if its holder finds another. With two pieces and two
          // spots of one Type, the first takes spot 0; the second asks for spot 0, the first moves
          // to spot 1, and both are placed.
          if (owner[s] < 0 || place(static_cast<std::size_t>(owner[s]))) {
            owner[s] = static_cast<int>(i);
            return true;
          }
        }
        return false;
      };
      if (!place(p))
        return pieces[p]->gameObject().name() + " of " + stage->gameObject().name() + " has no free spot of its Type";
    }
    for (std::size_t s = 0; s < spots.size(); ++s) {
      // There may be more spots than pieces; those left over have no owner to measure.
      if (owner[s] < 0) continue;
      const MG07_DraggeableItem& piece = *pieces[static_cast<std::size_t>(owner[s])];
      const Vec2 d = piece.gameObject().position().xy() - spots[s]->gameObject().position().xy();
      if (d.Length() < piece.DistanceCheck)
        return piece.gameObject().name() + " lies on its spot already";
    }
  }
  return {};
}

// Returns the saved scene, or an error and no file. The steps depend on each other: templates
// before builders, spots and pieces before the scatter, the scatter before the check and the
// tutorial, and the removal of the builders before saving.
LevelScene ComposePlaceScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  const PlacePiecesRecipe& r = recipe.as<PlacePiecesRecipe>();
  const int n = r.pieces();
  const float side = SideOf(r) / kPixelsPerUnit;
  const std::vector<Board> boards = BoardsOf(r);
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  engine::GameObject& root = world.CreateObject("Minigame07");
  root.AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  Rect(root, {1080, 1920});
  // The canvas is laid out in pixels and scaled down to world units. Sizes given to its children
  // are therefore pixels, while SetPosition takes world units.
  root.SetLocalScale({1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1});
  auto* controller = root.AddComponent<Minigame07>();

  auto ground = [&](const std::string& name, const PieceArt& a) -> engine::Image& {
    engine::GameObject& o = Child(world, name, root, a.size * kPixelsPerUnit);
    o.SetPosition({a.solved, 0});
    auto* image = o.AddComponent<engine::Image>();
    // Boards and tray are scenery and must not catch the presses meant for pieces.
    image->raycastTarget = false;
    return *image;
  };
  // With 3 pieces on one board, 0 to 5 are pieces and spots, 6 is the board and 7 the tray.
  const std::size_t boardArt = static_cast<std::size_t>(2 * n);
  const PieceArt& trayArt = art.pieces[boardArt + boards.size()];
  std::vector<engine::Image*> backGrounds;
  for (std::size_t s = 0; s < boards.size(); ++s)
    backGrounds.push_back(&ground(s == 0 ? std::string("BackGround") : "BackGround_" + std::to_string(s + 1),
                                  art.pieces[boardArt + s]));
  engine::Image& forceGround = ground("ForceGround", trayArt);

  std::vector<MG07_Stage*> stages;
  for (std::size_t s = 0; s < boards.size(); ++s) {
    engine::GameObject& stageObject = Child(world, "Stage_" + std::to_string(s + 1), root, {1080, 1920});
    auto* stage = stageObject.AddComponent<MG07_Stage>();
    stage->Minigame07 = controller;
    stages.push_back(stage);
  }

  // The templates the builders copy, laid out as every spot and piece of the level is.
  engine::GameObject& spotTemplate = Child(world, "SpotTemplate", root, {100, 100});
  spotTemplate.SetTag(MG07_DropZone::kTag);
  spotTemplate.AddComponent<engine::Image>()->raycastTarget = false;
  spotTemplate.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  spotTemplate.AddComponent<MG07_DropZone>();
  spotTemplate.SetActive(false);
  engine::GameObject& pieceTemplate = Child(world, "PieceTemplate", root, {100, 100});
  pieceTemplate.AddComponent<engine::Image>();
  pieceTemplate.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  pieceTemplate.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
  auto* pieceDefaults = pieceTemplate.AddComponent<MG07_DraggeableItem>();
  // Set on the template before Setup runs, so that the copies carry it. Levels of up to four
  // pieces use kEasySnap.
  pieceDefaults->DistanceCheck = n <= 4 ? kEasySnap : kSnap;
  pieceDefaults->SetBackToInitPos(true);
  pieceTemplate.SetActive(false);

  // One builder a board, each making its stage's spots and pieces.
  std::vector<engine::GameObject*> builderObjects;
  std::vector<MG07_AutoSetup*> builders;
  // One generator runs through the boards in order, so the tilts of the second depend on how many
  // spots the first has.
  LevelRandom tilts(recipe.seed, kTiltStream);
  for (std::size_t s = 0; s < boards.size(); ++s) {
    const Board& b = boards[s];
    engine::GameObject& builderObject = world.CreateObject("AutoSetup", &stages[s]->gameObject());
    // Placed at the tray's centre, to go with randomPosRange below, which is given as half-extents
    // of the tray.
    builderObject.SetPosition({kTrayCentre, 0});
    auto* builder = builderObject.AddComponent<MG07_AutoSetup>();
    builder->dropzonePrb = &spotTemplate;
    builder->DragableItemPrb = &pieceTemplate;
    builder->backGround = backGrounds[s];
    builder->back = PlannedSprite(art.pieces[boardArt + s]);
    if (s == 0) {
      builder->forceGround = &forceGround;
      builder->force = PlannedSprite(trayArt);
    }
    // Even entries are the pieces; the silhouettes at odd entries are put on the spots after
    // Setup.
    for (int k = b.first; k < b.first + b.count; ++k)
      builder->listSpr.push_back(PlannedSprite(art.pieces[static_cast<std::size_t>(2 * k)]));
    builder->Setup();
    // The loops below index listDrops by the board's count, so a builder that made fewer must stop
    // here.
    if (static_cast<int>(builder->listDrops.size()) != b.count || static_cast<int>(builder->listItem.size()) != b.count) {
      out.error = recipe.file + ": the builder of Stage_" + std::to_string(s + 1) + " made " +
                  std::to_string(builder->listDrops.size()) + " spots and " + std::to_string(builder->listItem.size()) +
                  " pieces of " + std::to_string(b.count) + " pictures";
      return out;
    }
    // The spots show the silhouettes, on the board, leaning as the recipe lets them.
    for (int local = 0; local < b.count; ++local) {
      const std::size_t k = static_cast<std::size_t>(b.first + local);
      MG07_DropZone& spot = *builder->listDrops[static_cast<std::size_t>(local)];
      spot.gameObject().GetComponent<engine::Image>()->sprite = PlannedSprite(art.pieces[2 * k + 1]);
      // Overrides wherever Setup put the spot with the place the art was made for.
      spot.gameObject().SetPosition({art.pieces[2 * k].solved, 0});
      // The cast drops the fraction, so with a spotTilt of 5 a draw of 5.999 still gives 5. With
      // no tilt allowed, nothing is drawn.
      const int tilt = r.spotTilt > 0 ? static_cast<int>(tilts.Range(-r.spotTilt, r.spotTilt + 0.999)) : 0;
      spot.gameObject().SetRotation(static_cast<float>(tilt));
    }
    builderObjects.push_back(&builderObject);
    builders.push_back(builder);
  }
  // Pieces of both boards go into one list because they share the tray, and the cost must count
  // overlaps between boards too.
  std::vector<MG07_DraggeableItem*> pieces;
  for (MG07_AutoSetup* builder : builders)
    for (const auto& p : builder->listItem) {
      p->SaveRightRotation();
      pieces.push_back(p.get());
    }
  // The first builder's RandomPos scatters every piece of the level over the one tray.
  MG07_AutoSetup* builder = builders.front();

  // The scatter: the builder's RandomPos, drawn from seeds in turn until the pieces hide
  // each other least.
  const float trayHalfW = kTrayWidth / kPixelsPerUnit / 2, trayHalfH = kTrayHeight / kPixelsPerUnit / 2;
  const float reach = side * 0.6f;  // half a tilted sticker
  // The tray's half-extents less a sticker's reach, to keep pieces within its edge. For a 210
  // pixel sticker the reach is 126, leaving 505 - 126 = 379 pixels to either side and 300 - 126 =
  // 174 up and down.
  builder->randomPosRange = {TidyUnits(trayHalfW - reach), TidyUnits(trayHalfH - reach)};
  LevelRandom seeds(recipe.seed, kScatterStream);
  std::uint64_t bestSeed = 0;
  float bestCost = std::numeric_limits<float>::max();
  // Stops early at cost 0, where no two pieces touch and nothing better can be found.
  for (int attempt = 0; attempt < kScatterTries && bestCost > 0; ++attempt) {
    // The bound lies below 2 to the 53rd, so a double holds the whole numbers in this range
    // exactly.
    const auto s = static_cast<std::uint64_t>(seeds.Range(0, 9.0e15));
    engine::Random::Seed(s);
    builder->RandomPos();
    const float cost = ScatterCost(pieces, side);
    if (cost < bestCost) {
      bestCost = cost;
      // The seed is kept rather than the positions, as the same seed brings the same layout back.
      bestSeed = s;
    }
  }
  // 100 is the penalty from ScatterCost: even the best try left a pair overlapping too far.
  if (bestCost >= 100) {
    out.error = recipe.file + ": pictures: " + std::to_string(n) +
                " pieces do not fit on the tray without one hiding another";
    return out;
  }
  // The pieces still lie as the last attempt left them, so the best one is dealt again.
  engine::Random::Seed(bestSeed);
  builder->RandomPos();
  for (MG07_DraggeableItem* p : pieces) {
    engine::GameObject& o = p->gameObject();
    // Rounded before the check below, so that it judges the very positions that are saved.
    o.SetPosition({TidyUnits(o.position().x), TidyUnits(o.position().y), 0});
  }
  if (std::string why = UnplaceableReason(root); !why.empty()) {
    out.error = recipe.file + ": " + why;
    return out;
  }

  // The builder and its templates are the making of the level, not part of it.
  for (engine::GameObject* o : builderObjects) world.Destroy(*o, true);
  world.Destroy(spotTemplate, true);
  world.Destroy(pieceTemplate, true);
  for (MG07_Stage* stage : stages) {
    // The lists served the check above; the stages are saved with them empty.
    stage->ListItem.clear();
    stage->ListDropZone.clear();
  }

  engine::GameObject& selector = world.CreateObject("ObjectSelector");
  selector.SetPosition({0, 0, -1});
  auto* box = selector.AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {10.8f, 15.2f};
  selector.AddComponent<ObjectSelector>()->selectRange = kSelectRange;

  if (r.tutorial) {
    // Read after the scatter, so the hand starts where the first piece really lies and ends at its
    // spot.
    const engine::GameObject& first = pieces.front()->gameObject();
    const Vec2 to = art.pieces[0].solved;
    engine::GameObject& overlay = AddTutorialOverlay(first.position().xy(), to);
    if (auto* tutorial = overlay.GetComponent<Minigame01_Tutorial>()) tutorial->countTouchDestroy = 0;
  }
  std::vector<engine::GameObject*> roots;
  // Gathered last, to take in root objects added up to here; an object already destroyed may still
  // be listed and is left out of the file.
  for (const auto& o : scene.roots())
    if (!o->IsDestroyed()) roots.push_back(o.get());
  out.file = engine::SaveObjects(roots);
  return out;
}

}  // namespace piecewise::levels
