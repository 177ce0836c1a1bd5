#pragma once
// A sliding-strip level played by the finger, as a player plays it: each strip stroked
// towards its place through the pointer until it is home.

#include "game/minigames/slide_strip/minigame03.h"
#include "tests/ui_game/ui_run.h"

namespace uitest {

// The sliding-strip level being played.
piecewise::Minigame03& StripLevel();
// Slides every strip not yet in place home; the last one wins the level.
void SlideTheRestHome(UiRun& run);

}  // namespace uitest
