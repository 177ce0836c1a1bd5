#pragma once
// Writing a JSON document to a file the user named (dumps): the parent folders are made,
// and text that is not valid UTF-8 is written with replacement characters rather than
// refused.

#include <filesystem>
#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise {

bool WriteJsonFile(const std::filesystem::path& file, const engine::Json& document,
                   std::string* error);

// The document as it is written to files: indented, invalid UTF-8 replaced.
std::string FormatJson(const engine::Json& document);

}  // namespace piecewise
