#pragma once
// The endless part of chapter 1. Once the player reaches the end of the authored list, the
// list grows by draws of its own scenes in which no scene comes again within 20 places,
// across the join with what came before as well. Past the authored list every fifth level
// beyond 100 (105, 110, ...) is a bonus level, drawn from the bonus scenes by the same
// rule; the list holds it at its place, so going back to it or replaying it shows it again.

#include <random>
#include <vector>

#include "game/levels/scene_reference.h"

namespace piecewise {

// No scene of the extension comes again within this many places.
inline constexpr int kChapterOneFreshSpan = 20;

// Bonus levels take the place of every fifth chapter-1 level beyond this index.
inline constexpr int kFirstBonusAfter = 100;
inline constexpr int kBonusEvery = 5;

// Whether the chapter-1 level at `index` is a bonus level, with `authored` scenes authored.
bool IsChapterOneBonusPlace(int index, int authored);

// Appends as many draws as the list has authored scenes (its first `authored` entries):
// at each place a scene that is not one of the 20 before it, drawn from the bonus scenes at
// a bonus place (from the authored ones when no bonus scene is free), from the authored
// scenes elsewhere. With fewer distinct scenes than that, the one played longest ago comes
// again. Draws come from `draw`. Answers the new length.
int ExtendChapterOneList(std::vector<SceneReference>& list, int authored,
                         const std::vector<SceneReference>& bonus, std::mt19937_64& draw);

}  // namespace piecewise
