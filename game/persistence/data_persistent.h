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
    auto bytes = ReadFileBytes(path, saveInPersistentFolder);
    if (!bytes) return std::nullopt;
    return ReadDataExist<T>(*bytes);
  }
  template <class T>
  static std::optional<T> ReadDataExist(const std::vector<std::uint8_t>& bytes) {
    auto record = OpenEnvelope(bytes, RecordTypeName<T>());
    if (!record) return std::nullopt;
    return FromRecord<T>(*record);
  }
  // Reads the rest of the stream; a file stream is closed after a successful read.
  template <class T>
  static std::optional<T> ReadDataExist(std::istream& stream) {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    auto out = ReadDataExist<T>(bytes);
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
  static std::optional<T> FromRecord(const nlohmann::json& record) {
    try {
      return record.get<T>();
    } catch (const nlohmann::json::exception& e) {
      LogError(e.what());
      return std::nullopt;
    }
  }
  static bool WriteRecord(const std::string& path, const nlohmann::json& envelope,
                          bool saveInPersistentFolder);
  static std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                                bool saveInPersistentFolder);
  // The record inside an envelope of the wanted type; none (logged) otherwise.
  static std::optional<nlohmann::json> OpenEnvelope(const std::vector<std::uint8_t>& bytes,
                                                    const std::string& type);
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
