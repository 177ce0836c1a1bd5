#pragma once
// Parses the text of a content file. A text that is not JSON, or nests deeper than the
// engine reads (engine/json_reading.h), is refused with the file, the line and the column
// of the fault and the parser's own words.

#include <optional>
#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise {

std::optional<engine::Json> ParseJsonText(const std::string& text, const std::string& label,
                                          std::string* error);

}  // namespace piecewise
