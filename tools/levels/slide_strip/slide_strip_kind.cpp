/*
 * Turns a slide_strip recipe into sprites and a scene, and plays the built level to check it.
 * MakeArt fits the picture onto paper, cuts it into bands and lists its pieces in a fixed order:
 * the bands, a frame for each band, then the preview. MakeScene finds its sprites by that order,
 * so the two must change together and be given the same recipe. In the scene each strip has its
 * right place recorded before it is slid off. PlaySolution works on the controller of a running
 * level instead, dragging the strips home with finger strokes and returning empty text on success.
 */
#include "tools/levels/level_art.h"
#include "tools/levels/slide_strip/slide_strip_kind.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/physics/box_collider2d.h"
#include "engine/render/rect_mask.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/slide_strip/minigame03.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/check_play.h"
#include "tools/levels/level_random.h"
#include "tools/levels/picture_cuts.h"
#include "tools/levels/play_area.h"
#include "tools/levels/slide_strip/recipe.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Goes into LevelRandom together with the recipe's seed, so another value here would move the
// starting places of levels that are built again from unchanged recipes.
constexpr std::uint64_t kStartStream = 301;
// Kept below kFrameOrder, so that the wooden border covers a strip passing behind it while the
// frame's clear middle lets the tiles show.
constexpr int kStripOrder = 1;
constexpr int kFrameOrder = 2;
// Paper behind the clip art, so that every tile is solid and a wrong seam shows.
constexpr Rgba kPaper{252, 246, 232, 255};
constexpr Rgba kFrameDark{104, 72, 44, 255};
constexpr Rgba kFrameLight{176, 132, 86, 255};
// A strip never starts closer to its place than this share of a tile, nor than three snap
// distances: the player sees at once that it is wrong.
constexpr double kLeastStartShare = 0.18;

// A result of FitPicture: when error is not empty the picture was left unfilled, so error has to
// be tested first.
struct Fitted {
  Image picture;
  std::string error;
};

// Share of each band's pixels that the drawing covers (by alpha): a band of bare paper
// would look right wherever it rests.
constexpr double kLeastBandDrawing = 0.08;

// The picture on paper, fitted to the most the window allows and tall enough for the bands.
Fitted FitPicture(const Image& source, int bands) {
  Fitted out;
  // Clear borders are cropped away first, so that the scale and the centring follow the drawing
  // itself and not the size of the image that holds it.
  const PixelRect solid = source.OpaqueBounds();
  if (solid.empty()) {
    out.error = "the picture is empty";
    return out;
  }
  const Image drawing = source.Crop(solid);
  // The drawing inside a margin of paper, at the most that fits.
  const double scale = std::min(static_cast<double>(StripLayout::kMostWidth - 40) / drawing.width(),
                                static_cast<double>(StripLayout::kMostHeight - 40) / drawing.height());
  // One scale for both sides keeps the proportions, and it may enlarge as well as shrink: a
  // drawing of 400 x 600 gets min(760/400, 780/600) = 1.3 and becomes 520 x 780. The floor of one
  // pixel keeps a very thin drawing from rounding to nothing.
  const int dw = std::max(1, static_cast<int>(std::lround(drawing.width() * scale)));
  const int dh = std::max(1, static_cast<int>(std::lround(drawing.height() * scale)));
  const Image shrunk = drawing.Resized(dw, dh);
  const int w = StripLayout::kMostWidth;
  // The paper has the full width whatever the drawing's shape, and grows taller where the bands
  // need it: a drawing fitted to 300 rows with four bands gets max(340, 600) = 600. Six bands need
  // 900, which the slack of 100 in the next test lets through.
  const int h = std::max(dh + 40, bands * kLeastBandPixels);
  if (h > StripLayout::kMostHeight + 100) {
    out.error = "the picture cannot give " + std::to_string(bands) + " bands of " +
                std::to_string(kLeastBandPixels) + " pixels";
    return out;
  }
  Image paper(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) paper.at(x, y) = kPaper;
  const int ox = (w - dw) / 2, oy = (h - dh) / 2;
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x) paper.at(ox + x, oy + y) = Over(paper.at(ox + x, oy + y), shrunk.at(x, y));
  // Multiplying before dividing spreads the remainder, so the bands meet without a gap: 820 rows
  // in three bands split at 273 and 546. The sum adds alpha as a fraction, clipped to the rows the
  // drawing reaches; the first band, 800 x 273, needs about 17472 fully opaque pixels' worth to
  // pass.
  for (int k = 0; k < bands; ++k) {
    const int top = h * k / bands, bottom = h * (k + 1) / bands;
    double covered = 0;
    for (int y = std::max(top, oy); y < std::min(bottom, oy + dh); ++y)
      for (int x = 0; x < dw; ++x) covered += shrunk.at(x, y - oy).a / 255.0;
    if (covered < kLeastBandDrawing * w * (bottom - top)) {
      out.error = "band " + std::to_string(k + 1) + " of " + std::to_string(bands) +
                  " would be nearly bare paper; the picture is too short for so many bands";
      return out;
    }
  }
  out.picture = std::move(paper);
  return out;
}

// A wooden frame around a window of w x h pixels, clear inside.
Image FramePicture(int w, int h) {
  const int b = StripLayout::kFramePixels;
  Image img(w + 2 * b, h + 2 * b);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Distance in pixels to the nearest outer side: 0 on the rim and b - 1 beside the window,
      // the two rings painted dark. From b inwards nothing is painted, which leaves the window as
      // the new image had it.
      const int edge = std::min({x, y, img.width() - 1 - x, img.height() - 1 - y});
      if (edge >= b) continue;
      // Rounded outer corners.
      const int cx = std::min(x, img.width() - 1 - x), cy = std::min(y, img.height() - 1 - y);
      // Drops three pixels at each corner: (0,0) gives 18 and its two neighbours on the rim 13,
      // all above 10, while (1,1) gives 8 and (2,0) gives exactly 10, so both stay.
      if (cx < 3 && cy < 3 && (3 - cx) * (3 - cx) + (3 - cy) * (3 - cy) > 10) continue;
      img.at(x, y) = (edge == 0 || edge == b - 1) ? kFrameDark : kFrameLight;
    }
  return img;
}

// Pads to two digits, so 3 gives Cover_03 and 12 gives Cover_12.
std::string CoverName(int number) {
  return (number < 10 ? "Cover_0" : "Cover_") + std::to_string(number);
}

// Slides one strip home: strokes of at most `stroke` world units of finger, from one side
// of the window to the other, until its nearest copy is in place.
std::string SlideHome(CheckPlay& play, CoverDragable& cover) {
  const engine::GameObject& frame = cover.gameObject();
  auto press = play.PressPoint(frame);
  if (!press) return frame.name() + ": no point of the frame can be pressed";
  constexpr float kStroke = 7.0f;  // finger travel a stroke, world units (700 pixels)
  // What is still needed is measured afresh on each pass, so a long way is split up: 10 units of
  // finger are cut to 7 at first and the rest is left to later strokes. The limit of 24 ends the
  // loop when a strip refuses to settle.
  for (int stroke = 0; stroke < 24 && !cover.IsDone(); ++stroke) {
    const float need = cover.RightStripX() - cover.cover->gameObject().position().x;
    const float finger = std::clamp(need * CoverDragable::kDragDivisor, -kStroke, kStroke);
    // Centring the stroke on the frame makes it reach at most 3.5 units to either side, whichever
    // way it goes.
    const float fromX = frame.position().x - finger / 2;
    const Vec2 from = CheckPlay::ToScreen({fromX, frame.position().y});
    const Vec2 to = CheckPlay::ToScreen({fromX + finger, frame.position().y});
    // Both ends take the height of the point found pressable, so the drag is level. A step is a
    // sixth of the stroke, but at least 2 pixels and never above kDragStepPixels.
    play.DragAlong({{from.x, press->y}, {to.x, press->y}},
                   std::min(kDragStepPixels, std::max(2.0f, std::abs(to.x - from.x) / 6)));
    play.HoldStill();
  }
  if (!cover.IsDone()) {
    char why[200];
    std::snprintf(why, sizeof why, "%s let go %.3f from its place did not glide in (snap %.3f)",
                  frame.name().c_str(), cover.offsetX, cover.distCheck);
    return why;
  }
  return {};
}

}  // namespace

std::vector<std::string> SlideStripKind::fields() const {
  return {"picture", "bands", "snap", "tutorial"};
}

std::shared_ptr<const KindRecipe> SlideStripKind::ReadFields(RecipeFields& read) const {
  auto r = std::make_shared<SlideStripRecipe>();
  // The chain stops at the first field that fails and null is returned, so a half-read recipe
  // never leaves here. Fields that are not written keep the defaults of SlideStripRecipe.
  if (read.Picture("picture", r->picture) && read.Int("bands", r->bands, kFewestBands, kMostBands) &&
      read.Int("snap", r->snap, 20, 150, true) && read.Bool("tutorial", r->tutorial))
    return r;
  return nullptr;
}

LevelArt SlideStripKind::MakeArt(const LevelRecipe& recipe, const std::filesystem::path& root) const {
  LevelArt art;
  const SlideStripRecipe& r = recipe.as<SlideStripRecipe>();
  std::string why;
  auto source = ReadImage(root / "sprites" / (r.picture + ".png"), &why);
  if (!source) {
    art.error = recipe.file + ": picture: " + r.picture + ": " + why;
    return art;
  }
  Fitted fitted = FitPicture(*source, r.bands);
  if (!fitted.error.empty()) {
    art.error = recipe.file + ": bands: " + fitted.error;
    return art;
  }
  const Image& picture = fitted.picture;
  PictureCuts cuts = CutBands(picture, r.bands);
  if (!cuts.ok()) {
    art.error = recipe.file + ": bands: " + cuts.error;
    return art;
  }
  const std::string folder = LevelSpriteFolder(recipe.name);
  art.pieces = CutsAsArt(cuts, picture.width(), picture.height(), folder, "band",
                         {0, StripLayout::kPictureCentreY});
  // The bands draw apart a little, so that each frame has room.
  const float middle = static_cast<float>(r.bands - 1) / 2;
  // The offsets are balanced about the middle band, which keeps the whole centred: three bands
  // move by +0.16, 0 and -0.16, the top one upwards.
  for (int k = 0; k < r.bands; ++k) {
    PieceArt& band = art.pieces[static_cast<std::size_t>(k)];
    band.solved.y = TidyUnits(band.solved.y + (middle - static_cast<float>(k)) * StripLayout::kGap);
  }
  for (int k = 0; k < r.bands; ++k) {
    // Taken anew on each pass, because the push_back below may move the vector's storage and leave
    // an older reference dangling. The frame copies what it needs from the band before that
    // happens.
    const PieceArt& band = art.pieces[static_cast<std::size_t>(k)];
    PieceArt frame;
    frame.sprite = folder + "/frame_" + std::to_string(k + 1);
    frame.image = FramePicture(band.image.width(), band.image.height());
    frame.size = {frame.image.width() / kPixelsPerUnit, frame.image.height() / kPixelsPerUnit};
    frame.solved = band.solved;
    art.pieces.push_back(std::move(frame));
  }
  PieceArt preview;
  preview.sprite = folder + "/preview";
  // The height is fixed and the width follows the picture's proportions: 800 x 820 becomes 215 x
  // 220, to which the frame adds 8 pixels on each side.
  const int ph = static_cast<int>(StripLayout::kPreviewHeight * kPixelsPerUnit);
  const int pw = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture.width()) * ph / picture.height())));
  const Image small = picture.Resized(pw, ph);
  preview.image = FramePicture(pw, ph);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x)
      preview.image.at(x + StripLayout::kFramePixels, y + StripLayout::kFramePixels) = small.at(x, y);
  preview.size = {preview.image.width() / kPixelsPerUnit, preview.image.height() / kPixelsPerUnit};
  // The bands have already been drawn apart here, so this is the real upper edge of the top band,
  // and the preview hangs 0.35 units above it.
  const float top = art.pieces.front().solved.y + art.pieces.front().size.y / 2;
  preview.solved = {0, TidyUnits(top + 0.35f + preview.size.y / 2)};
  art.pieces.push_back(std::move(preview));
  // The lower corner and size of the picture as it was before the gaps were added; an 800 x 820
  // picture gives -4, -5, 8, 8.2.
  art.picture = {-picture.width() / 2 / kPixelsPerUnit,
                 StripLayout::kPictureCentreY - picture.height() / 2 / kPixelsPerUnit,
                 picture.width() / kPixelsPerUnit, picture.height() / kPixelsPerUnit};
  return art;
}

LevelScene SlideStripKind::MakeScene(const LevelRecipe& recipe, const LevelArt& art) const {
  const SlideStripRecipe& r = recipe.as<SlideStripRecipe>();
  LevelScene out;
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  world.SetActiveScene(scene);
  // Laid out as in the editor: nothing runs while the level is put together.
  world.SuspendAwake();

  auto* controller = world.CreateObject("Minigame03").AddComponent<Minigame03>();
  std::vector<CoverDragable*> covers;
  for (int k = 0; k < r.bands; ++k) {
    const PieceArt& band = art.pieces[static_cast<std::size_t>(k)];
    // The frames follow the bands in art.pieces, so the frame of band k stands at bands + k.
    const PieceArt& frameArt = art.pieces[static_cast<std::size_t>(r.bands + k)];
    engine::GameObject& frame = world.CreateObject(CoverName(k + 1));
    frame.SetPosition({band.solved.x, band.solved.y, 0});
    frame.AddComponent<engine::BoxCollider2D>();
    frame.AddComponent<engine::RectMask>();
    auto* border = frame.AddComponent<engine::SpriteRenderer>();
    border->sprite = PlannedSprite(frameArt);
    border->sortingOrder = kFrameOrder;
    engine::GameObject& strip = world.CreateObject("Strip", &frame);
    strip.SetLocalPosition({0, 0, 0});
    auto* tiles = strip.AddComponent<engine::SpriteRenderer>();
    tiles->sprite = PlannedSprite(band);
    tiles->drawMode = engine::SpriteDrawMode::Tiled;
    tiles->size = {band.size.x, band.size.y};
    tiles->sortingOrder = kStripOrder;
    engine::GameObject& marker = world.CreateObject("Min", &frame);
    // Min marks the left edge of the centre tile, half a tile from the strip's middle. It hangs on
    // the frame and not on the strip, so it must be moved separately whenever the strip is.
    marker.SetLocalPosition({-band.size.x / 2, 0, 0});
    auto* cover = frame.AddComponent<CoverDragable>();
    cover->cover = engine::Ref<engine::SpriteRenderer>(tiles);
    cover->min = engine::Ref<engine::GameObject>(&marker);
    cover->distCheck = static_cast<float>(r.snap) / kPixelsPerUnit;
    // The designer's steps, with the band in its solved place.
    cover->FitFrame();
    // Must run while the strip still stands at local zero; after the slide below it would record
    // the shifted place as the right one.
    cover->SaveRightPosition();
    covers.push_back(cover);
  }
  // Then every strip is slid off its place, never closer than a fair share of a tile.
  LevelRandom random(recipe.seed, kStartStream);
  for (CoverDragable* cover : covers) {
    const double tile = cover->cover->DrawSize().x;
    // For a tile 8 units wide and a snap of 60 the floor is max(1.44, 1.8) = 1.8, so the strip
    // starts 1.8 to 4 units off, left or right. Half a tile is the farthest that makes sense,
    // since beyond it the next copy is nearer.
    const double least = std::max(kLeastStartShare * tile, 3.0 * cover->distCheck);
    const double away = random.Range(least, tile / 2) * (random.Unit() < 0.5 ? -1 : 1);
    engine::GameObject& strip = cover->cover->gameObject();
    strip.SetLocalPosition({TidyUnits(away), 0, 0});
    // Shifted by the same amount as the strip, so that the marker stays on the tile's left edge.
    cover->min->SetLocalPosition({TidyUnits(away - tile / 2), 0, 0});
  }
  const PieceArt& previewArt = art.pieces.back();
  engine::GameObject& preview = world.CreateObject("Preview");
  preview.SetPosition({previewArt.solved.x, previewArt.solved.y, 0});
  preview.AddComponent<engine::SpriteRenderer>()->sprite = PlannedSprite(previewArt);
  if (r.tutorial) {
    const engine::GameObject& first = covers.front()->gameObject();
    const Vec2 at = first.position().xy();
    engine::GameObject& overlay = AddTutorialOverlay({at.x - 2.2f, at.y}, {at.x + 2.2f, at.y});
    // The hand goes at the player's first press on a strip, which the controller hears; a
    // press anywhere else (the first-launch advice, say) leaves it.
    world.Destroy(*overlay.GetComponent<Minigame01_Tutorial>(), true);
    controller->tutorial = engine::Ref<engine::GameObject>(&overlay);
  }
  std::vector<engine::GameObject*> roots;
  for (const auto& o : scene.roots()) roots.push_back(o.get());
  out.file = engine::SaveObjects(roots);
  return out;
}

std::string SlideStripKind::Summary(const LevelRecipe& recipe, const LevelWrite& w) const {
  const SlideStripRecipe& r = recipe.as<SlideStripRecipe>();
  char line[256];
  // Both tutorial texts are ten characters long, which keeps the columns after them aligned. A
  // line longer than the buffer is cut short, not overrun.
  std::snprintf(line, sizeof line, "%-10s %s  %d strips  snap %3d px  %-22s%s  %d sprites, %ju KB",
                recipe.name.c_str(), recipe.kind.c_str(), r.bands, r.snap, r.picture.c_str(),
                r.tutorial ? "  tutorial" : "          ", w.files, w.spriteBytes / 1024);
  return line;
}

bool SlideStripKind::Plays(const Minigame& controller) const {
  return dynamic_cast<const Minigame03*>(&controller) != nullptr;
}

std::vector<std::string> SlideStripKind::logSources() const {
  return {"Minigame03", "CoverDragable"};
}

std::string SlideStripKind::PlaySolution(CheckPlay& play) const {
  Minigame03& controller = play.controllerAs<Minigame03>();
  // Set before the first drag, so the count is reported even when a strip fails and the loop ends
  // early.
  play.out().pieces = static_cast<int>(controller.listCoverDrag.size());
  for (const auto& cover : controller.listCoverDrag) {
    if (!cover || cover->IsDone()) continue;
    if (std::string error = SlideHome(play, *cover); !error.empty()) return error;
  }
  return {};
}

std::string SlideStripKind::PlayHints(CheckPlay& play) const {
  Minigame03& controller = play.controllerAs<Minigame03>();
  play.out().pieces = static_cast<int>(controller.listCoverDrag.size());
  // The bound leaves room beyond one hint a strip: three strips give 10.
  return play.HintLoop(2 * play.out().pieces + 4);
}

}  // namespace piecewise::levels
