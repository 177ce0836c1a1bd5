#include "game/levels/json_text.h"

#include <cstddef>

namespace piecewise {
namespace {

// Listens to the parse only for its first fault, so that no exception is ever raised.
class FaultFinder final : public nlohmann::json_sax<engine::Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& fault) override {
    byte = position;
    message = fault.what();
    return false;
  }

  std::size_t byte = 0;
  std::string message;
};

std::string LineColumn(const std::string& text, std::size_t byte) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<engine::Json> ParseJsonText(const std::string& text, const std::string& label,
                                          std::string* error) {
  engine::Json doc = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_discarded()) return doc;
  FaultFinder finder;
  engine::Json::sax_parse(text, &finder);
  std::string what = finder.message;
  if (auto at = what.find("parse error"); at != std::string::npos) what = what.substr(at);
  if (error)
    *error = label + " at " + LineColumn(text, finder.byte == 0 ? 0 : finder.byte - 1) + ": " +
             (what.empty() ? "not valid JSON" : what);
  return std::nullopt;
}

}  // namespace piecewise
