/*
 * Walks CBOR bytes with a streaming parser to judge their structure without building a document.
 * CheckRecordShape hands the parser a ShapeWalk, whose callbacks track the nesting depth and
 * compare each announced size with the input length. A callback that returns false ends the parse,
 * and the reason it left in problem_ becomes the answer.
 */
#include "game/persistence/record_shape.h"

#include <nlohmann/json.hpp>

namespace piecewise {
namespace {

// Follows the item structure only; every callback that carries a value just goes on.
class ShapeWalk : public nlohmann::json_sax<nlohmann::json> {
 public:
  ShapeWalk(std::size_t byteCount, std::size_t maxNesting)
      : byteCount_(byteCount), maxNesting_(maxNesting) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool key(string_t&) override { return true; }

  bool start_object(std::size_t elements) override { return Open("map", elements, 2); }
  bool start_array(std::size_t elements) override { return Open("list", elements, 1); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception& ex) override {
    problem_ = "malformed at byte " + std::to_string(position) + " (" + ex.what() + ")";
    return false;
  }

  const std::string& problem() const { return problem_; }

 private:
  // The parser passes this value for a container of indefinite length, which announces no size to
  // check.
  static constexpr std::size_t kUnknownLength = static_cast<std::size_t>(-1);

  // Every element takes at least one byte (a map's entry two): a claim beyond the whole
  // input is damage, whatever lies around it.
  bool Open(const char* what, std::size_t elements, std::size_t bytesPerElement) {
    // The outermost container counts as depth 1, so with a limit of 2 the third one inside another
    // is refused.
    if (++depth_ > maxNesting_) {
      problem_ =
          std::string("a ") + what + " nested more than " + std::to_string(maxNesting_) + " deep";
      return false;
    }
    // For 10 input bytes a list may claim up to 10 elements and a map up to 5 entries. Dividing
    // the byte count, rather than multiplying the claim, keeps a huge claim from overflowing.
    if (elements != kUnknownLength && elements > byteCount_ / bytesPerElement) {
      problem_ = std::string("a ") + what + " of " + std::to_string(elements) + " elements in " +
                 std::to_string(byteCount_) + " bytes";
      return false;
    }
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  std::size_t byteCount_;
  std::size_t maxNesting_;
  std::size_t depth_ = 0;
  std::string problem_;
};

}  // namespace

std::string CheckRecordShape(const std::vector<std::uint8_t>& bytes, std::size_t maxNesting) {
  ShapeWalk walk(bytes.size(), maxNesting);
  bool ok = false;
  try {
    // Strict mode also rejects bytes left over after the first complete item.
    ok = nlohmann::json::sax_parse(bytes, &walk, nlohmann::json::input_format_t::cbor,
                                   /*strict=*/true);
  } catch (const nlohmann::json::exception& e) {
    return e.what();
  }
  if (ok) return {};
  // An empty answer means success, so a failure without a recorded reason still needs some text.
  return walk.problem().empty() ? std::string("malformed") : walk.problem();
}

}  // namespace piecewise
