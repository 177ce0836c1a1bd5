#include "engine/json_reading.h"

namespace engine {
namespace {

// Follows the parse for its first fault only; builds nothing.
class FaultFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception& e) override {
    // The position counts the characters read, the one at fault included.
    byte = position == 0 ? 0 : position - 1;
    what = WithoutPrefix(e.what());
    return false;
  }

  bool tooDeep = false;
  std::size_t byte = 0;
  std::string what;

  // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ...":
  // the words after the exception's name and the library's own place (ours is given
  // beside them, counted the same way for every fault).
  static std::string WithoutPrefix(std::string message) {
    if (message.starts_with("[json.exception."))
      if (auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    if (message.starts_with("parse error at line "))
      if (auto end = message.find(": "); end != std::string::npos) message.erase(0, end + 2);
    return message;
  }

 private:
  bool Open() {
    if (++depth_ <= kMaxJsonNesting) return true;
    tooDeep = true;
    return false;
  }
  bool Close() {
    --depth_;
    return true;
  }
  std::size_t depth_ = 0;
};

// Where the list or object that goes one level too deep opens. Only called on text the
// parser accepted up to that point, so that brackets inside strings are all that need care.
std::size_t TooDeepAt(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false, escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

JsonFault FaultAt(std::string_view text, std::size_t byte, std::string what) {
  JsonFault fault;
  fault.what = std::move(what);
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++fault.line;
      fault.column = 1;
    } else {
      ++fault.column;
    }
  }
  return fault;
}

}  // namespace

std::string JsonFault::Describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

std::optional<JsonFault> FindJsonFault(std::string_view text) {
  FaultFinder finder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
  } catch (const nlohmann::json::exception& e) {
    return FaultAt(text, 0, FaultFinder::WithoutPrefix(e.what()));
  }
  if (ok) return std::nullopt;
  if (finder.tooDeep) {
    JsonFault fault = FaultAt(text, TooDeepAt(text),
                              "nested more than " + std::to_string(kMaxJsonNesting) + " deep");
    fault.tooDeep = true;
    return fault;
  }
  return FaultAt(text, finder.byte, finder.what.empty() ? "not valid JSON" : finder.what);
}

}  // namespace engine
