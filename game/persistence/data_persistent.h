#pragma once
// Records kept one per file as a self-describing binary (CBOR) envelope that names the
// record's type, so that reading a file written for another type answers none. Saves go
// out at once or through the save queue (DataPersistentSaveSchedule).
//
// A record type T converts to and from nlohmann::json (to_json / from_json) and may name
// itself with `static constexpr const char* kRecordType`; otherwise its C++ type name is
// recorded.
//
// With saveInPersistentFolder (the default) a path is a file name inside the player's
// persistent data folder and may not leave it; otherwise it is used as given.
//
// Reading never trusts the bytes: whatever a file holds, the read answers a record or none
// with a logged error naming the file. A list or map may claim no more elements than the
// file has bytes, and lists and maps nest at most kMaxRecordNesting deep (the envelope
// counts as one), so that a record may itself nest 63 levels. A record nested deeper is
// refused when saving, so every saved record reads back.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/render/image_codec.h"

namespace piecewise {

template <class T>
std::string RecordTypeName() {
  if constexpr (requires { T::kRecordType; })
    return T::kRecordType;
  else
    return typeid(T).name();
}

class DataPersistentSaveSchedule;

class DataPersistent {
 public:
  static constexpr std::size_t kMaxRecordNesting = 64;

  template <class T>
  static void SaveData(const std::string& path, std::shared_ptr<const T> data,
                       bool saveInPersistentFolder = true);

  // Nothing for no record. Answers whether the file was written (failures are logged).
  template <class T>
  static bool SaveDataNoWait(const std::string& path, const T* data,
                             bool saveInPersistentFolder = true) {
    if (!data) return false;
    auto record = ToRecord<T>(*data);
    if (!record) return false;
    return WriteRecord(path, *record, saveInPersistentFolder);
  }
  template <class T>
  static bool SaveDataNoWait(const std::string& path, const std::shared_ptr<const T>& data,
                             bool saveInPersistentFolder = true) {
    return SaveDataNoWait<T>(path, data.get(), saveInPersistentFolder);
  }

  template <class T>
  static std::optional<T> ReadDataExist(const std::string& path,
                                        bool saveInPersistentFolder = true) {
    auto target = Resolve(path, saveInPersistentFolder);
    if (!target) return std::nullopt;
    auto bytes = ReadFileBytes(*target);
    if (!bytes) return std::nullopt;
    return ReadRecord<T>(*bytes, *target);
  }
  template <class T>
  static std::optional<T> ReadDataExist(const std::vector<std::uint8_t>& bytes) {
    return ReadRecord<T>(bytes, "the record bytes given");
  }
  // Reads the rest of the stream; a file stream is closed after a successful read.
  template <class T>
  static std::optional<T> ReadDataExist(std::istream& stream) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    auto out = ReadRecord<T>(bytes, "the record stream given");
    if (out)
      if (auto* file = dynamic_cast<std::ifstream*>(&stream)) file->close();
    return out;
  }

  // Deletes the file. Answers false for a refused path or a failed removal.
  static bool ClearData(const std::string& path, bool saveInPersistentFolder = true);

  // PNG through the platform's image codec, replacing the file; logs
  // "Saving <path> success!". False (logged) without a codec or when encoding fails.
  static bool SaveTexture2D(const std::string& path, const engine::RgbaImage& texture,
                            bool saveInPersistentFolder = true);
  // A new image of width x height that takes the size of the decoded file; none (logged)
  // for a missing or undecodable file.
  static std::optional<engine::RgbaImage> ReadTexture2D(const std::string& path, int width,
                                                        int height,
                                                        bool saveInPersistentFolder = true);

  // Where a record path leads; none (logged) for a refused name.
  static std::optional<std::string> Resolve(const std::string& path, bool saveInPersistentFolder);

 private:
  template <class T>
  static std::optional<nlohmann::json> ToRecord(const T& data) {
    try {
      nlohmann::json j = data;
      return nlohmann::json{{"type", RecordTypeName<T>()}, {"record", std::move(j)}};
    } catch (const nlohmann::json::exception& e) {
      LogError(e.what());
      return std::nullopt;
    }
  }
  template <class T>
  static std::optional<T> ReadRecord(const std::vector<std::uint8_t>& bytes,
                                     const std::string& source) {
    auto record = OpenEnvelope(bytes, RecordTypeName<T>(), source);
    if (!record) return std::nullopt;
    try {
      return record->template get<T>();
    } catch (const nlohmann::json::exception& e) {
      LogError(source + ": " + e.what());
      return std::nullopt;
    }
  }
  static bool WriteRecord(const std::string& path, const nlohmann::json& envelope,
                          bool saveInPersistentFolder);
  // The bytes of the file at `target`; none (logged with the reason) when it cannot be read.
  static std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& target);
  // The record inside an envelope of the wanted type; none (logged, naming `source`)
  // otherwise.
  static std::optional<nlohmann::json> OpenEnvelope(const std::vector<std::uint8_t>& bytes,
                                                    const std::string& type,
                                                    const std::string& source);
  static void LogError(const std::string& what);
};

}  // namespace piecewise

#include "game/persistence/data_persistent_save_schedule.h"

namespace piecewise {
template <class T>
void DataPersistent::SaveData(const std::string& path, std::shared_ptr<const T> data,
                              bool saveInPersistentFolder) {
  DataPersistentSaveSchedule::QueueSave<T>(path, std::move(data), saveInPersistentFolder);
}
}  // namespace piecewise
