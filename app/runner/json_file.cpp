/*
 * Turns a JSON document into indented text and writes it over the target file, giving one success
 * or failure for the whole attempt.
 */
#include "app/runner/json_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace piecewise {

std::string FormatJson(const engine::Json& document) {
  return document.dump(2, ' ', false, engine::Json::error_handler_t::replace) + "\n";
}

bool WriteJsonFile(const std::filesystem::path& file, const engine::Json& document,
                   std::string* error) {
  std::error_code ec;
  // The folder error is not reported here: without the folder the open below fails, and that is
  // reported.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << FormatJson(document);
  if (out) out.flush();
  if (!out) {
    if (error) *error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace piecewise
