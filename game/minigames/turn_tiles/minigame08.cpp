/*
 * Builds the grid of tiles for the level tool and decides during play when it is solved.
 * GenegrateLevel fills rotationItems in sprite order, and the win test, the hints and the clean-up
 * after a win all walk that list. During play the tiles drive this class: they report taps through
 * PlayerTapped and call CheckWin each time they come to rest. The win is worked out afresh from
 * the tiles on each check, so no tally has to be kept in step with them.
 */
#include "game/minigames/turn_tiles/minigame08.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(Minigame08)

namespace {

// Gives the largest k whose square does not exceed count: 16 gives 4, 12 gives 3 and 0 gives 0.
// The two loops correct the floating-point root should it land one off.
int SquareSide(std::size_t count) {
  int k = static_cast<int>(std::sqrt(static_cast<double>(count)));
  while (static_cast<std::size_t>(k + 1) * static_cast<std::size_t>(k + 1) <= count) ++k;
  while (k > 0 && static_cast<std::size_t>(k) * static_cast<std::size_t>(k) > count) --k;
  return k;
}

// Names count from one, so row 0, column 2 becomes Tile_1_3.
std::string TileName(int row, int column) {
  return "Tile_" + std::to_string(row + 1) + "_" + std::to_string(column + 1);
}

}  // namespace

std::string Minigame08::Where() const {
  return "Minigame08 on " + engine::World::PathOf(gameObject());
}

void Minigame08::Start() {
  if (rotationItems.empty()) {
    engine::Log::Error(Where() + ": no tiles; the level cannot be won");
    complained_ = true;
    return;
  }
  const auto missing =
      std::count_if(rotationItems.begin(), rotationItems.end(), [](const auto& t) { return !t; });
  if (missing > 0) {
    engine::Log::Error(Where() + ": " + std::to_string(missing) + " of " +
                       std::to_string(rotationItems.size()) +
                       " tiles are missing; the level cannot be won");
    complained_ = true;
  }
}

// An empty ref blocks the win just as an unfinished tile does, which is what Start's error message
// announces.
bool Minigame08::IsWin() const {
  if (rotationItems.empty()) return false;
  for (const auto& tile : rotationItems)
    if (!tile || !tile->CountsDone()) return false;
  return true;
}

void Minigame08::CheckWin() {
  if (IsWin()) OnWin();
}

void Minigame08::OnWin() {
  Minigame::OnWin();
  // When CheckWin finds the win, only an always-done tile can still be turning, because a turn
  // clears isDone. Emptying its queue lets it stop after the current quarter.
  for (const auto& tile : rotationItems)
    if (tile) tile->ForgetQueuedTurns();
}

void Minigame08::OnHint() {
  Minigame::OnHint();
  // An always-done tile needs no turn: the hint goes to a tile the win waits for.
  for (const auto& tile : rotationItems)
    if (tile && !tile->CountsDone() && !IsHintMoving(tile->gameObject())) {
      // A tile still turning under an earlier hint is not done yet, so it is the IsHintMoving test
      // that sends a second hint on to the next tile.
      tile->RotationToRight();
      return;
    }
}

void Minigame08::PlayerTapped() {
  if (tutorialGone_) return;
  // Set before the search, so the scene's roots are scanned for the first tap only, whether or not
  // a tutorial is found.
  tutorialGone_ = true;
  engine::Scene* scene = gameObject().root().scene();
  if (!scene) return;
  for (const auto& root : scene->roots())
    if (!root->IsDestroyed() && root->name() == kTutorialName)
      engine::World::Current().Destroy(*root);
}

int Minigame08::GridSide() const {
  return SquareSide(rotationItems.size());
}

// The old tiles are destroyed before the sprites and the template are checked, so a refused build
// leaves the level without tiles. The template itself may stand in the scene and is spared.
bool Minigame08::GenegrateLevel() {
  engine::World& world = engine::World::Current();
  const MG08RotationItem* prototype = itemPrb.get();
  for (MG08RotationItem* tile : world.FindObjectsOfType<MG08RotationItem>(true))
    if (tile != prototype) world.Destroy(tile->gameObject(), true);
  rotationItems.clear();
  if (sprites.empty()) {
    engine::Log::Error(Where() + ": no sprites to cut the grid from; no tiles made");
    return false;
  }
  const int k = SquareSide(sprites.size());
  // Twelve sprites give k = 3, and 9 is not 12, so the build is refused and the message offers 9
  // or 16.
  if (static_cast<std::size_t>(k) * static_cast<std::size_t>(k) != sprites.size()) {
    engine::Log::Error(Where() + ": " + std::to_string(sprites.size()) +
                       " sprites do not make a square grid (" + std::to_string(k * k) + " or " +
                       std::to_string((k + 1) * (k + 1)) + " would); no tiles made");
    return false;
  }
  if (!prototype) {
    engine::Log::Error(Where() + ": no tile template (itemPrb); no tiles made");
    return false;
  }
  const float s = itemSize;
  const float g = spaceBtwTwoItem;
  // The grid's width counts the gaps between tiles, so that it sits centred.
  const float half = (static_cast<float>(k) * s + static_cast<float>(k - 1) * g) / 2;
  // These are the centre of the top left tile. With k = 3, s = 25 and g = 0.5 the half width is
  // (75 + 1) / 2 = 38, so x0 is -25.5 and y0 is 25.5, and the columns stand at -25.5, 0 and 25.5.
  // Rows step down from y0.
  const float x0 = s / 2 - half;
  const float y0 = half - s / 2;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j) {
      engine::GameObject* copy = engine::Instantiate(prototype->gameObject(), &gameObject());
      MG08RotationItem* tile = copy ? copy->GetComponent<MG08RotationItem>() : nullptr;
      if (!tile) {
        // A failure part way takes back the tiles already listed, so the grid is never left half
        // filled.
        engine::Log::Error(Where() + ": the tile template did not copy; no tiles made");
        for (const auto& made : rotationItems)
          if (made) world.Destroy(made->gameObject(), true);
        rotationItems.clear();
        return false;
      }
      copy->SetName(TileName(i, j));
      copy->SetActive(true);
      // Sprites are read row by row: in a grid of side 3, row 1 and column 2 take sprite 5.
      tile->Setup(s, sprites[static_cast<std::size_t>(i * k + j)]);
      copy->SetLocalPosition(
          {x0 + static_cast<float>(j) * (s + g), y0 - static_cast<float>(i) * (s + g), 0});
      rotationItems.emplace_back(tile);
    }
  for (const auto& tile : rotationItems) tile->ResetCollider();
  return true;
}

// Takes effect at the next GenegrateLevel, where the sprite that was top left goes to the bottom
// right.
void Minigame08::Reverse() {
  std::reverse(sprites.begin(), sprites.end());
}

}  // namespace piecewise
