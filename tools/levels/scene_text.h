#pragma once
// How a built level's scene file is written: objects and components one per line block,
// short lists (positions, colours, outline points) on one line, and every number as the
// shortest text that reads back as the same float, so a file says 4.6 and not
// 4.599999904632568. The same scene always gives the same bytes.

#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise::levels {

std::string SceneText(const engine::Json& scene);

}  // namespace piecewise::levels
