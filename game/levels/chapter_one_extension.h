#pragma once
// The endless part of chapter 1: once the player reaches the end of the list, the list is
// extended with random repeats of its first 100 scenes, followed by the rest of what it
// held, shuffled, with its former last scene still last.

#include <vector>

#include "game/levels/scene_reference.h"

namespace piecewise {

// Scenes at these indexes and beyond are the ones set aside and shuffled to the end.
inline constexpr int kChapterOneKeptScenes = 100;

// With n scenes before, the list holds n + min(n, 100) after: its first min(n, 100) scenes,
// as many random draws of them, then the former scenes 100.. in random order ending with
// the former last one. Draws come from engine::Random. Answers the new length.
int ExtendChapterOneList(std::vector<SceneReference>& list);

}  // namespace piecewise
