#pragma once
// Reading JSON that comes from content files or from outside the game (settings, scripts,
// network answers, logs). Every such reader parses through here, so that all of them
// refuse the same inputs the same way and none of them ever sees an exception of the JSON
// library:
//   - text that is not JSON, with the parser's own words;
//   - a number no double holds ("1e400");
//   - lists and objects nested more than kMaxJsonNesting deep. The parser itself keeps
//     its own stack, but every walk over a document (structure checks, building objects,
//     copies, comparisons, dumps) recurses per level, and 100,000 levels overflow a
//     thread's stack.
// The fault is answered with its place ("line 3, column 14"); the caller adds the file.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Far deeper than anything the game ships or writes (the deepest template nests 17 levels).
inline constexpr std::size_t kMaxJsonNesting = 128;

struct JsonFault {
  std::size_t line = 1;    // of the first character at fault, from 1
  std::size_t column = 1;  // in bytes, from 1
  std::string what;        // "nested more than 128 deep", "syntax error while parsing ..."
  bool tooDeep = false;    // JSON, but nested beyond the bound

  // "line 3, column 14: <what>"
  std::string Describe() const;
};

// The first fault of `text`, or none when it is one JSON value within the nesting bound.
std::optional<JsonFault> FindJsonFault(std::string_view text);

// `text` parsed as J (nlohmann::json or nlohmann::ordered_json), or none with the fault.
// One pass over good text: the parser's own callback watches the nesting (dropping what
// lies too deep, which refuses the whole); only a refused text is looked at again, for
// the place of its fault.
template <class J>
std::optional<J> ReadJsonText(std::string_view text, JsonFault* fault = nullptr) {
  bool tooDeep = false;
  typename J::parser_callback_t bound = [&tooDeep](int depth, typename J::parse_event_t event,
                                                   J&) {
    if (event != J::parse_event_t::object_start && event != J::parse_event_t::array_start)
      return true;
    if (static_cast<std::size_t>(depth) < kMaxJsonNesting) return true;
    tooDeep = true;
    return false;
  };
  try {
    J doc = J::parse(text.begin(), text.end(), bound, /*allow_exceptions=*/false);
    if (!tooDeep && !doc.is_discarded()) return doc;
  } catch (const nlohmann::json::exception&) {
    // Not raised with exceptions switched off; should it be, the fault is found below.
  }
  if (fault) *fault = FindJsonFault(text).value_or(JsonFault{1, 1, "not valid JSON", false});
  return std::nullopt;
}

}  // namespace engine
