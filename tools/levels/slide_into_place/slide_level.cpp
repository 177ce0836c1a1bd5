/*
 * Makes the art and the scene of a slide level. MakeSlideArt shrinks the picture if needed, lays
 * it on paper, cuts it into a grid of rimmed pieces and adds a board as the last entry.
 * ComposeSlideScene first lays the pieces out solved and has the drop zone layout record their
 * places; then PushedX, which reads those recorded places, chooses where they start. That order
 * matters: pushing first would record the pushed positions as the right ones. The same recipe and
 * seed give the same pushes.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/level_scene.h"
#include "tools/levels/slide_into_place/slide_level.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
#include "game/core/play_area.h"
#include "game/minigames/slide_into_place/mg02_drop_zone2.h"
#include "game/minigames/slide_into_place/minigame02_2.h"
#include "tools/levels/level_random.h"
#include "tools/levels/picture_cuts.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Goes into LevelRandom beside the recipe's seed; changing it would move the pieces of existing
// levels.
constexpr std::uint64_t kPushStream = 301;
// A limit on the draws for one piece, so that a crowded row cannot keep the loop going for ever.
constexpr int kPushTries = 400;
// A pushed piece stays whole inside the play area, which every screen shows.
constexpr float kHalfView = piecewise::PlayArea::kRight;
// A pushed piece keeps this far from the places of the other pieces of its row and from
// where they lie, so that no piece hides another or looks as if it were in place.
constexpr float kKeepApart = 0.6f;
// The least push, whatever the snap distance.
constexpr float kLeastPush = 0.9f;
// The target zone's trigger and the piece's collider, as shares of the piece: half its
// height, so that a piece never touches the zones of the rows above and below it.
constexpr float kZoneWidthShare = 0.6f;
// For rows 3 units high the collider and the zone are each 1.5 high. Between neighbouring rows
// their centres are 3 apart and their half heights add up to 1.5, which leaves 1.5 free.
constexpr float kBodyHeightShare = 0.5f;
constexpr int kBoardPadding = 18;
// The square corner of the well, 18 pixels in from both sides, still lies about 14 pixels inside
// this rounding, clear of the 3 pixel outline.
constexpr int kBoardRadius = 28;

constexpr Rgba kPaper{255, 250, 240, 255};
constexpr Rgba kRim{43, 43, 58, 255};

// Blends top over under by top's alpha but keeps under's alpha, so a solid pixel stays solid. The
// rim at alpha 150 over a 255 channel gives 43 x 150 / 255 + 105, rounded to 130.
Rgba OverKeepingAlpha(Rgba top, Rgba under) {
  const float a = top.a / 255.0f;
  auto mix = [a](int t, int u) { return static_cast<std::uint8_t>(std::lround(t * a + u * (1 - a))); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), under.a};
}

// c is a copy, so the constants passed in stay as they are. a must be 0 to 255, or the cast wraps
// it.
Rgba WithAlpha(Rgba c, int a) {
  c.a = static_cast<std::uint8_t>(a);
  return c;
}

// The picture on paper: every pixel solid, so each piece reads as a card.
Image OnPaper(const Image& picture) {
  Image out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) out.at(x, y) = OverKeepingAlpha(picture.at(x, y), kPaper);
  return out;
}

// A faint dark rim along the piece's edge, two pixels deep.
void AddRim(Image& piece) {
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x) {
      // How many pixels lie between this one and the nearest side, 0 on the border itself. The rim
      // fades over 0, 1 and 2 with alphas 150, 70 and 25; pixels further in are left as they are.
      const int edge = std::min({x, y, piece.width() - 1 - x, piece.height() - 1 - y});
      if (edge == 0) piece.at(x, y) = OverKeepingAlpha(WithAlpha(kRim, 150), piece.at(x, y));
      else if (edge == 1) piece.at(x, y) = OverKeepingAlpha(WithAlpha(kRim, 70), piece.at(x, y));
      else if (edge == 2) piece.at(x, y) = OverKeepingAlpha(WithAlpha(kRim, 25), piece.at(x, y));
    }
}

// The card the picture lies on: rounded, light, with a soft outline, and a cool grey well
// where the picture goes, so that an empty place reads against any piece.
Image Board(int pictureWidth, int pictureHeight) {
  // The card must measure at least twice kBoardRadius each way, since std::clamp below needs its
  // lower limit not above its upper. MakeSlideArt draws the board after the check on piece sizes.
  const int w = pictureWidth + 2 * kBoardPadding, h = pictureHeight + 2 * kBoardPadding;
  Image board(w, h);
  const Rgba card{255, 255, 255, 235}, outline{200, 190, 178, 255}, well{204, 212, 226, 255}, wellEdge{170, 180, 198, 255};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Distance outside the rounded rectangle (negative inside).
      const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(kBoardRadius),
                                  static_cast<float>(w - kBoardRadius));
      const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(kBoardRadius),
                                  static_cast<float>(h - kBoardRadius));
      // cx and cy are the nearest point of the rectangle shrunk by the radius, so one formula
      // serves corners and straight sides: on the left side at x 0 it gives 27.5 - 28, or -0.5.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - kBoardRadius;
      if (d > 0.5f) continue;
      // Softens the outline over one pixel: 255 at d -0.5, 128 at d 0.
      const int coverage = static_cast<int>(std::lround(255 * std::clamp(0.5f - d, 0.0f, 1.0f)));
      Rgba c = d > -3 ? outline : card;
      const bool inWell = x >= kBoardPadding && y >= kBoardPadding && x < w - kBoardPadding &&
                          y < h - kBoardPadding;
      if (inWell) {
        // Counts from the well's own border, so its edge colour is 3 pixels deep.
        const int fromEdge = std::min({x - kBoardPadding, y - kBoardPadding,
                                       w - kBoardPadding - 1 - x, h - kBoardPadding - 1 - y});
        c = fromEdge < 3 ? wellEdge : well;
      }
      // Scales the colour's own alpha, so the card keeps its 235 where coverage is full.
      c.a = static_cast<std::uint8_t>(c.a * coverage / 255);
      board.at(x, y) = c;
    }
  return board;
}

// Picks from a grid of ten-thousandths of the span: a draw of 5000 between 0.9 and 2.9 gives 1.9.
// Working from a whole number ties the result to the integer draw.
float Real(LevelRandom& random, float least, float most) {
  return least + (most - least) * static_cast<float>(random.Int(0, 10001)) / 10000.0f;
}

// Where each piece starts: pushed sideways off its place, row by row.
std::vector<float> PushedX(const SlideRecipe& r, const std::vector<MG02_Draggeable2*>& pieces,
                           std::uint64_t seed) {
  LevelRandom random(seed, kPushStream);
  std::vector<float> xs(pieces.size());
  // Two and a half snap distances, so that a piece does not start within reach of its place: a
  // snap of 60 pixels gives 1.5 units, while 10 gives 0.25 and kLeastPush takes over.
  const float leastPush = std::max(kLeastPush, 2.5f * static_cast<float>(r.snapPixels) / kPixelsPerUnit);
  for (int row = 0; row < r.rows; ++row) {
    for (int c = 0; c < r.columns; ++c) {
      // Pieces are numbered along a row, then down; the cuts, the art and the scene's objects
      // share this order.
      const std::size_t k = static_cast<std::size_t>(row * r.columns + c);
      MG02_Draggeable2& piece = *pieces[k];
      const float w = engine::RectOf(piece.gameObject()).w;
      // The furthest the piece's middle may be from the centre with the whole piece still in the
      // play area.
      const float reach = kHalfView - 0.5f * w;
      const float home = piece.rightPos.x;
      float x = home + leastPush;
      for (int attempt = 0; attempt < kPushTries; ++attempt) {
        const float side = random.Int(0, 2) == 0 ? -1.0f : 1.0f;
        // From one end of the reach to the other is 2 * reach, the longest push that could fit.
        // The max keeps the range from turning round when a piece is nearly as wide as the area.
        x = home + side * Real(random, leastPush, std::max(leastPush, 2 * reach));
        if (x < -reach || x > reach) continue;
        bool apart = true;
        for (int o = 0; o < r.columns && apart; ++o) {
          if (o == c) continue;
          const std::size_t other = static_cast<std::size_t>(row * r.columns + o);
          // Pieces later in the row have no start yet, so for them only the place is compared; for
          // earlier ones the chosen start counts as well.
          apart = std::fabs(x - pieces[other]->rightPos.x) >= kKeepApart &&
                  (o > c || std::fabs(x - xs[other]) >= kKeepApart);
        }
        // The piece above must not be pushed alike, or the two would look joined.
        if (apart && row > 0) {
          const std::size_t above = k - static_cast<std::size_t>(r.columns);
          // Compares the pushes with their signs. If the piece above went 1.5 to the right, 1.9 to
          // the right differs by 0.4 and is refused, while 1.5 to the left differs by 3 and
          // passes.
          apart = std::fabs((x - home) - (xs[above] - pieces[above]->rightPos.x)) >= kKeepApart;
        }
        if (apart) break;
      }
      // The tidied value is stored, so later pieces are compared with the position that goes into
      // the scene.
      xs[k] = TidyUnits(x);
    }
  }
  return xs;
}

}  // namespace

LevelArt MakeSlideArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  const SlideRecipe& r = recipe.as<SlideRecipe>();
  LevelArt art;
  std::string why;
  auto source = ReadImage(contentRoot / "sprites" / (r.picture + ".png"), &why);
  if (!source) {
    art.error = recipe.file + ": picture: " + why;
    return art;
  }
  // The 1.0 means a small picture is used at its own size and not enlarged; a large one shrinks by
  // the tighter limit.
  const double scale = std::min({1.0, static_cast<double>(kSlidePictureWidth) / source->width(),
                                  static_cast<double>(kSlidePictureHeight) / source->height()});
  const int width = std::max(1, static_cast<int>(std::lround(source->width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(source->height() * scale)));
  const Image picture = OnPaper(source->Resized(width, height));
  PictureCuts cuts = CutGrid(picture, r.rows, r.columns);
  if (!cuts.ok()) {
    art.error = recipe.file + ": rows: " + cuts.error;
    return art;
  }
  for (const PictureCut& cut : cuts.pieces)
    if (cut.rect.w < kSlidePieceLeastPixels || cut.rect.h < kSlidePieceLeastPixels) {
      // When both sides are too small the message blames rows, as the height is asked about first.
      art.error = recipe.file + ": " + (cut.rect.h < kSlidePieceLeastPixels ? "rows" : "columns") +
                  ": \"" + r.picture + "\" drawn " + std::to_string(width) + " x " +
                  std::to_string(height) + " would give pieces of " + std::to_string(cut.rect.w) +
                  " x " + std::to_string(cut.rect.h) + " pixels; each must be at least " +
                  std::to_string(kSlidePieceLeastPixels) + " each way";
      return art;
    }
  // Done after the cut, so that the inner edges of the pieces get a rim too and not just the
  // outside of the picture.
  for (PictureCut& cut : cuts.pieces) AddRim(cut.image);
  const PlayArea area;
  const std::string folder = LevelSpriteFolder(recipe.name);
  // cuts is moved from here and must not be read afterwards.
  art.pieces = CutsAsArt(std::move(cuts), width, height, folder, "piece", area.pictureCentre);
  const Vec2 half{width / (2 * kPixelsPerUnit), height / (2 * kPixelsPerUnit)};
  art.picture = {area.pictureCentre.x - half.x, area.pictureCentre.y - half.y, 2 * half.x, 2 * half.y};
  PieceArt board;
  board.sprite = folder + "/board";
  board.image = Board(width, height);
  board.solved = area.pictureCentre;
  board.size = {board.image.width() / kPixelsPerUnit, board.image.height() / kPixelsPerUnit};
  // Last on purpose: ComposeSlideScene takes the back entry as the board and the rest as pieces.
  art.pieces.push_back(std::move(board));
  return art;
}

// art must come from MakeSlideArt without an error; an empty piece list would break the back() and
// front() calls below. The runtime is local, so the scene is saved before it goes out of scope.
LevelScene ComposeSlideScene(const LevelRecipe& recipe, const LevelArt& art) {
  const SlideRecipe& r = recipe.as<SlideRecipe>();
  LevelScene out;
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);

  engine::GameObject& root = LevelCanvas(world, "Minigame02_2");
  auto* controller = root.AddComponent<Minigame02_2>();
  auto* layout = root.AddComponent<MG02_DropZone2>();

  const PieceArt& boardArt = art.pieces.back();
  StillPicture(world, root, "Board", boardArt);

  const std::size_t count = art.pieces.size() - 1;
  engine::GameObject& zones = world.CreateObject("Zones", &root);
  Rect(zones, {10.8f, 19.2f});
  engine::GameObject& hold = world.CreateObject(MG02_DropZone2::kZoneName, &zones);
  // The first piece's size stands for the whole grid when the zone is made.
  const Vec2 size = art.pieces.front().size;
  Rect(hold, size);
  auto* trigger = hold.AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = {TidyUnits(size.x * kZoneWidthShare), TidyUnits(size.y * kBodyHeightShare)};
  // Set before SaveRightPos, which lays the zones.
  layout->hold = engine::Ref<engine::GameObject>(&hold);

  engine::GameObject& piecesRoot = world.CreateObject("Pieces", &root);
  Rect(piecesRoot, {10.8f, 19.2f});
  std::vector<MG02_Draggeable2*> pieces;
  for (std::size_t k = 0; k < count; ++k) {
    const PieceArt& p = art.pieces[k];
    engine::GameObject& o = world.CreateObject("Piece_" + std::to_string(k + 1), &piecesRoot);
    Rect(o, p.size);
    // Placed solved for now, because SaveRightPos has to see the pieces where they belong.
    o.SetPosition({p.solved.x, p.solved.y, 0});
    o.AddComponent<engine::Image>()->sprite = PlannedSprite(p);
    o.AddComponent<engine::BoxCollider2D>()->size = {TidyUnits(p.size.x),
                                                      TidyUnits(p.size.y * kBodyHeightShare)};
    o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* piece = o.AddComponent<MG02_Draggeable2>();
    // From reference pixels to world units: a snap of 60 becomes 0.6.
    piece->checkRange = TidyUnits(r.snapPixels / kPixelsPerUnit);
    piece->minigame02 = engine::Ref<Minigame02_2>(controller);
    pieces.push_back(piece);
  }
  // Every piece lies in its place: record the places and lay the zones.
  layout->SaveRightPos();
  // PushedX depends on recorded places, so a count that differs stops the build here.
  if (layout->listDraggeables.size() != count) {
    out.error = recipe.file + ": the level lays out " + std::to_string(count) + " pieces but " +
                std::to_string(layout->listDraggeables.size()) + " were recorded";
    return out;
  }
  const std::vector<float> xs = PushedX(r, pieces, recipe.seed);
  for (std::size_t k = 0; k < count; ++k) {
    // Just x changes. Height stays that of the place, which is why a sideways drag is enough to
    // solve the level.
    engine::Vec3 at = pieces[k]->gameObject().position();
    at.x = xs[k];
    pieces[k]->gameObject().SetPosition(at);
  }
  // The controller is saved with its list of pieces empty.
  controller->listDraggeable.clear();
  if (r.tutorial) {
    const MG02_Draggeable2& first = *pieces.front();
    // Read after the push, so the hand starts where the first piece now lies and moves level to
    // its place.
    const Vec2 from = first.gameObject().position().xy();
    AddTutorialOverlay(from, {first.rightPos.x, from.y});
  }
  // Gathered last, once the scene has been filled. The pointers are borrowed and used before the
  // runtime ends.
  std::vector<engine::GameObject*> roots;
  for (const auto& o : scene.roots()) roots.push_back(o.get());
  out.file = engine::SaveObjects(roots);
  return out;
}

}  // namespace piecewise::levels
