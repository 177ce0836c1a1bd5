// Saved records (DataPersistent): any bytes as a record file, read as a record of nested
// lists and maps and as one of plain values.

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/persistence/data_persistent.h"

namespace {

// A record with a little of everything a saved record holds.
struct Album {
  static constexpr const char* kRecordType = "Album";
  std::string title;
  std::vector<int> scores;
  std::map<std::string, std::vector<double>> pages;
  bool operator==(const Album&) const = default;
};
void to_json(nlohmann::json& j, const Album& a) {
  j = {{"title", a.title}, {"scores", a.scores}, {"pages", a.pages}};
}
void from_json(const nlohmann::json& j, Album& a) {
  j.at("title").get_to(a.title);
  j.at("scores").get_to(a.scores);
  j.at("pages").get_to(a.pages);
}

// Whatever the record holds, kept as it is.
struct Anything {
  static constexpr const char* kRecordType = "Anything";
  nlohmann::json value;
};
void to_json(nlohmann::json& j, const Anything& a) {
  j = a.value;
}
void from_json(const nlohmann::json& j, Anything& a) {
  a.value = j;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::vector<std::uint8_t> bytes(data, data + size);
  piecewise::DataPersistent::ReadDataExist<Album>(bytes);
  if (std::optional<Anything> read = piecewise::DataPersistent::ReadDataExist<Anything>(bytes)) {
    // Every record that reads saves again and reads back the same.
    const std::string file = (fuzz::Scratch() / "anything.dat").string();
    fuzz::Require(piecewise::DataPersistent::SaveDataNoWait(file, &*read, false),
                  "a record that reads can be saved");
    std::optional<Anything> again = piecewise::DataPersistent::ReadDataExist<Anything>(file, false);
    fuzz::Require(
        again && nlohmann::json::to_cbor(again->value) == nlohmann::json::to_cbor(read->value),
        "a saved record reads back the same");
  }
  return 0;
}
