#pragma once
// The "sounds" part of the state dump: every play and stop request of the run, and what is
// playing at the moment of the dump.

#include "engine/scene/field_codec.h"

namespace engine {

// {"requests": [...], "dropped": n, "playing": [...]} (see AudioLog and AudioSystem).
Json SoundsDump();

}  // namespace engine
