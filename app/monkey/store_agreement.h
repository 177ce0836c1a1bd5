#pragma once
// After a run: does the save file in the profile hold what the run's last dump said the
// store held? Opens the store afresh, as the next launch would.

#include <filesystem>
#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise {

// Empty when they agree, else the first key that differs (or the reason the store could
// not be read back). dumped: the "store" section of a state dump.
std::string StoreDisagreement(const engine::Json& dumped, const std::filesystem::path& profileDir);

}  // namespace piecewise
