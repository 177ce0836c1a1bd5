/*
 * Makes a match-columns level from its recipe in two steps that share one numbering of sprites.
 * MakeMatchArt draws the item and slot pictures; ComposeMatchScene then deals the items, has the
 * solver confirm that the deal can be won, and builds zones, items, strings and the optional
 * tutorial in a temporary engine world that is saved as JSON. Zones run top row, bottom row,
 * spares, and kind 0 stands for an empty zone or one without a home. The art passed to the second
 * step must come from the first for the same recipe, because its pieces are found by position.
 */
#include "tools/levels/match_columns/level.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/world.h"
#include "game/minigames/match_columns/minigame10.h"
#include "game/minigames/torn_paper/minigame01_tutorial.h"
#include "tools/levels/colour_ramp.h"
#include "tools/levels/image.h"
#include "tools/levels/item_picture.h"
#include "tools/levels/level_random.h"
#include "tools/levels/match_columns/recipe.h"
#include "tools/levels/match_columns/solver.h"
#include "tools/levels/play_area.h"
#include "tools/levels/torn_paper/tutorial_overlay.h"

namespace piecewise::levels {
namespace {

using engine::Vec2;

// Each use has a stream of its own, so the number of deals tried does not alter the string pulls.
// Changing either number changes the levels that existing seeds give.
constexpr std::uint64_t kDealStream = 1001;
constexpr std::uint64_t kPullStream = 1002;
constexpr int kDealTries = 200;
constexpr int kZoneOrder = 1, kItemOrder = 3, kStringOrder = 0;
constexpr float kStringWidth = 0.07f;
constexpr float kEmission = 24;

// The value d is the distance to the box's edge in pixels, negative inside. The outline therefore
// lies within the box, and edge smooths the border over one pixel: d = 0.25 keeps a quarter of the
// alpha, d = -0.5 all of it.
void Shape(Image& img, Rgba fill, Rgba line, float lineWidth, float cx, float cy, float hw,
           float hh, float radius) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const float d = RoundedBox(x + 0.5f, y + 0.5f, cx, cy, hw, hh, radius);
      if (d > 0.5f) continue;
      const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgba c = d > -lineWidth ? line : fill;
      c.a = static_cast<std::uint8_t>(c.a * edge);
      img.at(x, y) = Over(img.at(x, y), c);
    }
}

void Disc(Image& img, Rgba fill, float cx, float cy, float r) {
  // Half sizes equal to the radius turn the box into a circle. The fill is passed as the line too,
  // since even at width 0 the pixels with d between 0 and 0.5 take the line colour.
  Shape(img, fill, fill, 0, cx, cy, r, r, r);
}

Rgba Darker(Rgba c, float by) {
  return {static_cast<std::uint8_t>(c.r * by), static_cast<std::uint8_t>(c.g * by),
          static_cast<std::uint8_t>(c.b * by), c.a};
}

// A card with a soft shadow and a thin outline, the drawing laid on it.
Image Card(int side, Rgba fill) {
  Image img(side, side);
  const float h = side / 2.0f;
  Shape(img, {0, 0, 0, 40}, {0, 0, 0, 40}, 0, h, h + 3, h - 4, h - 4, side * 0.18f);
  Shape(img, fill, Darker(fill, 0.62f), 3, h, h, h - 5, h - 5, side * 0.18f);
  return img;
}

Image PictureItem(const Image& drawing, int side) {
  Image img = Card(side, {255, 255, 255, 255});
  const int inner = static_cast<int>(side * 0.78f);
  const Image pic = ItemPicture(drawing, inner);
  const int off = (side - inner) / 2;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x)
      img.at(off + x, off + y) = Over(img.at(off + x, off + y), pic.at(x, y));
  return img;
}

// A coloured tile with as many white dots as its number, as on a die.
Image RampItem(Rgba colour, int number, int side) {
  Image img = Card(side, colour);
  const float s = static_cast<float>(side);
  std::vector<Vec2> dots;
  const int rows = number <= 3 ? 1 : 2;
  // Rounded up, so the first row is never the shorter one: 5 gives rows of 3 and 2. The last row
  // is centred by its own count below, which puts its two dots half a step to either side of the
  // middle.
  const int perRow = (number + rows - 1) / rows;
  for (int k = 0; k < number; ++k) {
    const int row = k / perRow, col = k % perRow;
    const int inRow = row == rows - 1 ? number - perRow * (rows - 1) : perRow;
    const float x = s / 2 + (static_cast<float>(col) - (inRow - 1) / 2.0f) * s * 0.24f;
    const float y = s / 2 + (static_cast<float>(row) - (rows - 1) / 2.0f) * s * 0.28f;
    dots.push_back({x, y});
  }
  for (const Vec2 d : dots) {
    Disc(img, {0, 0, 0, 70}, d.x, d.y + 2, s * 0.085f);
    Disc(img, {255, 255, 255, 255}, d.x, d.y, s * 0.08f);
  }
  return img;
}

Image SlotPicture(int side, bool spare) {
  Image img(side, side);
  const float h = side / 2.0f;
  if (spare)
    Shape(img, {255, 255, 255, 110}, {120, 120, 140, 200}, 3, h, h, h - 2, h - 2, side * 0.2f);
  else
    Shape(img, {255, 250, 240, 215}, {150, 128, 104, 255}, 4, h, h, h - 2, h - 2, side * 0.2f);
  // A faint inner ring marks where the item rests.
  Shape(img, {0, 0, 0, 0}, {150, 128, 104, spare ? std::uint8_t{60} : std::uint8_t{90}}, 2, h, h,
        h * 0.8f, h * 0.8f, side * 0.16f);
  return img;
}

engine::SpriteRenderer& Sprite(engine::GameObject& o, const PieceArt& art, float side, int order) {
  auto* r = o.AddComponent<engine::SpriteRenderer>();
  r->sprite = PlannedSprite(art);
  r->size = {side, side};
  r->sortingOrder = order;
  return *r;
}

// Zone indices: top zones 0..n-1, bottom zones n..2n-1, spare zones after.
std::vector<int> Homes(int columns, int spare) {
  // For 3 columns and 1 spare this gives 1 2 3 1 2 3 0: the two zones of a column share a kind,
  // and 0 is no home.
  std::vector<int> homes;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < columns; ++i) homes.push_back(i + 1);
  homes.insert(homes.end(), static_cast<std::size_t>(spare), 0);
  return homes;
}

MatchBoard BoardOf(const MatchColumnsRecipe& r, std::vector<int> kinds) {
  MatchBoard b;
  b.kinds = std::move(kinds);
  b.homes = Homes(r.columns, r.spare);
  for (int i = 0; i < r.columns; ++i) {
    b.top.push_back(i);
    b.bottom.push_back(r.columns + i);
  }
  // ComposeMatchScene sets winCheckOrderColor from the same colourOrder(), so the solver and the
  // scene are given one rule. Changing only one could pass deals that the scene does not count as
  // won.
  b.rule = r.colourOrder() ? MG10CheckWinType::COLOR_ORDER : MG10CheckWinType::PARALLEL;
  return b;
}

// The kind in each zone at the start: not won, most items away from home, winnable.
std::vector<int> Deal(const LevelRecipe& recipe, std::vector<MatchMove>* moves) {
  const MatchColumnsRecipe& r = recipe.as<MatchColumnsRecipe>();
  LevelRandom random(recipe.seed, kDealStream);
  const int zones = 2 * r.columns + r.spare;
  std::vector<int> kinds;
  for (int attempt = 0; attempt < kDealTries; ++attempt) {
    kinds.assign(static_cast<std::size_t>(zones), 0);
    // Two items of each kind go in front and the rest stay empty: 3 columns give 1 1 2 2 3 3
    // before the shuffle, then a 0 for each spare zone.
    for (int k = 1; k <= r.columns; ++k)
      kinds[static_cast<std::size_t>(2 * k - 2)] = kinds[static_cast<std::size_t>(2 * k - 1)] = k;
    Shuffle(kinds, random);
    const MatchBoard b = BoardOf(r, kinds);
    int home = 0;
    for (std::size_t z = 0; z < kinds.size(); ++z) home += kinds[z] != 0 && kinds[z] == b.homes[z];
    // Every column starts broken, and few items start at home.
    bool anyColumnMatched = false;
    for (int i = 0; i < r.columns; ++i) {
      const int t = kinds[static_cast<std::size_t>(i)],
                d = kinds[static_cast<std::size_t>(r.columns + i)];
      anyColumnMatched = anyColumnMatched || (t != 0 && t == d);
    }
    // The cheap tests come before the solver. With 5 columns at most 2 of the 10 items may start
    // at home, as 5 / 2 rounds down.
    if (anyColumnMatched || home > r.columns / 2 || BoardWon(b, kinds)) continue;
    if (auto solved = SolveMatch(b)) {
      if (moves) *moves = *solved;
      return kinds;
    }
  }
  // No deal passed in kDealTries attempts. The empty list is the failure sign for
  // ComposeMatchScene, and moves is left as it was.
  return {};
}

}  // namespace

float MatchLayout::ColumnX(int column, int columns) const {
  return (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * gap;
}

MatchLayout MatchLayoutOf(int columns) {
  MatchLayout l;
  // Up to 4 columns keep the full 2.2 (9.9 / 4 is 2.475); 6 columns give a gap of 1.65, items of
  // 1.32 and slots of 1.48. Neighbouring slots stay apart while the gap is above 0.8, which holds
  // up to 12 columns.
  l.gap = std::min(2.2f, 9.9f / static_cast<float>(columns));
  l.item = std::min(1.5f, l.gap * 0.8f);
  l.slot = l.item + 0.16f;
  return l;
}

LevelArt MakeMatchArt(const LevelRecipe& recipe, const std::filesystem::path& contentRoot) {
  LevelArt art;
  const MatchColumnsRecipe& r = recipe.as<MatchColumnsRecipe>();
  const MatchLayout l = MatchLayoutOf(r.columns);
  const std::string folder = LevelSpriteFolder(recipe.name);
  const int side = static_cast<int>(std::lround(l.item * kPixelsPerUnit));
  const int slot = static_cast<int>(std::lround(l.slot * kPixelsPerUnit));
  ColourRamp ramp;
  if (r.colourOrder()) {
    ramp = MakeColourRamp(r.columns);
    if (!ramp.ok()) {
      art.error = recipe.file + ": columns: " + ramp.error;
      return art;
    }
  }
  // The order of art.pieces is a contract with ComposeMatchScene: the item of kind k at k - 1, the
  // slot at columns, the spare slot at columns + 1.
  for (int k = 1; k <= r.columns; ++k) {
    PieceArt item;
    item.sprite = folder + "/item_" + std::to_string(k);
    item.size = {l.item, l.item};
    if (r.colourOrder()) {
      item.image = RampItem(ramp.colours[static_cast<std::size_t>(k - 1)], k, side);
    } else {
      const std::string& picture = r.pictures[static_cast<std::size_t>(k - 1)];
      auto source = ReadListedPicture(recipe, picture, contentRoot, art);
      if (!source) return art;
      item.image = PictureItem(*source, side);
    }
    art.pieces.push_back(std::move(item));
  }
  // Both slots are made even when the recipe has no spare zones, so that the index columns + 1
  // exists.
  for (bool spare : {false, true}) {
    PieceArt s;
    s.sprite = folder + (spare ? "/spare_slot" : "/slot");
    s.size = {l.slot, l.slot};
    s.image = SlotPicture(slot, spare);
    art.pieces.push_back(std::move(s));
  }
  return art;
}

LevelScene ComposeMatchScene(const LevelRecipe& recipe, const LevelArt& art) {
  LevelScene out;
  const MatchColumnsRecipe& r = recipe.as<MatchColumnsRecipe>();
  const MatchLayout l = MatchLayoutOf(r.columns);
  std::vector<MatchMove> moves;
  const std::vector<int> kinds = Deal(recipe, &moves);
  if (kinds.empty()) {
    out.error =
        recipe.file + ": seed: no starting arrangement that is not won and can be won was found";
    return out;
  }
  engine::Runtime runtime{engine::RuntimeOptions{}};
  engine::World& world = runtime.world();
  engine::Scene& scene = world.CreateScene(recipe.name);
  // The root below is created without naming a scene, so the active scene must be set first.
  world.SetActiveScene(scene);
  engine::GameObject& root = world.CreateObject("Minigame10");
  auto* controller = root.AddComponent<Minigame10>();
  controller->winCheckOrderColor = r.colourOrder();
  controller->autoConfuse = r.autoConfuse;
  controller->autoConfuseDropzones = r.shuffleZones;

  const std::vector<int> homes = Homes(r.columns, r.spare);
  const PieceArt& slotArt = art.pieces[static_cast<std::size_t>(r.columns)];
  const PieceArt& spareArt = art.pieces[static_cast<std::size_t>(r.columns + 1)];
  std::vector<MG10Dropzone*> zones;
  for (std::size_t z = 0; z < homes.size(); ++z) {
    const int zi = static_cast<int>(z);
    const bool spare = zi >= 2 * r.columns;
    const bool top = zi < r.columns;
    const int column = spare ? zi - 2 * r.columns : zi % r.columns;
    const std::string name =
        spare ? "Spare_" + std::to_string(column + 1)
              : std::string(top ? "Zone_T" : "Zone_B") + std::to_string(column + 1);
    engine::GameObject& o = world.CreateObject(name, &root);
    const float x = spare ? l.ColumnX(column, r.spare) : l.ColumnX(column, r.columns);
    o.SetPosition({x, spare ? l.spareY : (top ? l.topY : l.bottomY), 0});
    Sprite(o, spare ? spareArt : slotArt, l.slot, kZoneOrder);
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {l.slot, l.slot};
    auto* zone = o.AddComponent<MG10Dropzone>();
    zone->type = homes[z];
    zones.push_back(zone);
  }
  int itemNumber = 0;
  for (std::size_t z = 0; z < kinds.size(); ++z) {
    if (kinds[z] == 0) continue;
    engine::GameObject& o = world.CreateObject("Item_" + std::to_string(++itemNumber), &root);
    Sprite(o, art.pieces[static_cast<std::size_t>(kinds[z] - 1)], l.item, kItemOrder);
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {l.item, l.item};
    o.AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* item = o.AddComponent<MG10Dragable>();
    item->type = kinds[z];
    // Item and zone are linked from both sides; set one without the other and they would disagree
    // about who sits where.
    item->SetDropzoneParent(zones[z]);
    zones[z]->SetChild(item);
  }
  LevelRandom pulls(recipe.seed, kPullStream);
  for (int i = 0; i < r.columns; ++i) {
    // The lists are filled in step, so one index means the same column in topDropZones,
    // bottomDropZones and curveLines. Spare zones are in none of them.
    controller->topDropZones.emplace_back(zones[static_cast<std::size_t>(i)]);
    controller->bottomDropZones.emplace_back(zones[static_cast<std::size_t>(r.columns + i)]);
    engine::GameObject& o = world.CreateObject("String_" + std::to_string(i + 1), &root);
    auto* line = o.AddComponent<engine::LineRenderer>();
    line->width = kStringWidth;
    line->color = {0.36f, 0.26f, 0.2f, 1};
    line->sortingOrder = kStringOrder;
    auto* curve = o.AddComponent<MG10_CurveLine>();
    curve->emission = kEmission;
    engine::GameObject& a = world.CreateObject("End_Top", &o);
    engine::GameObject& b = world.CreateObject("Pull", &o);
    engine::GameObject& c = world.CreateObject("End_Bottom", &o);
    const float x = l.ColumnX(i, r.columns);
    a.SetPosition({x, l.topY, 0});
    c.SetPosition({x, l.bottomY, 0});
    // Slack before the win: each string pulled aside by a different amount.
    const float side =
        (pulls.Unit() < 0.5 ? -1.0f : 1.0f) * static_cast<float>(pulls.Range(0.8, 2.0));
    // The two ends share x, so a sideways pull of at least 0.8 keeps the middle point off the line
    // between them whatever height is drawn.
    b.SetPosition(
        {TidyUnits(x + side), TidyUnits((l.topY + l.bottomY) / 2 + pulls.Range(-1.2, 1.2)), 0});
    curve->point1 = &a;
    curve->point2 = &b;
    curve->point3 = &c;
    controller->curveLines.emplace_back(curve);
  }
  if (r.tutorial && !moves.empty()) {
    const MatchMove& first = moves.front();
    // The solver's moves name zones by the indices of BoardOf, which are also the positions in
    // zones, so the overlay shows the first step of a real solution.
    const Vec2 from = zones[static_cast<std::size_t>(first.from)]->gameObject().position().xy();
    const Vec2 to = zones[static_cast<std::size_t>(first.to)]->gameObject().position().xy();
    engine::GameObject& overlay = AddTutorialOverlay(from, to);
    // One move is the whole lesson: the hand goes at the player's first press.
    if (auto* tutorial = overlay.GetComponent<Minigame01_Tutorial>())
      tutorial->countTouchDestroy = 0;
  }
  // Gathered and saved last, so that the objects made above are included, and while runtime still
  // holds them: only the JSON in out.file leaves this function.
  std::vector<engine::GameObject*> roots;
  for (const auto& o : scene.roots()) roots.push_back(o.get());
  out.file = engine::SaveObjects(roots);
  return out;
}

}  // namespace piecewise::levels
