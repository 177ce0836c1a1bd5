/*
 * Records are stored as the CBOR bytes of an object with the keys "type" and "record". WriteRecord
 * encodes, checks and writes such an envelope; ReadFileBytes and OpenEnvelope undo this, and the
 * header's templates convert between the JSON value and T. Textures share the path resolution and
 * the atomic write but hold plain PNG bytes, with no type name to check. No state is kept between
 * calls, and failures are logged and answered as false or none.
 */
#include "game/persistence/data_persistent.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/runtime.h"
#include "game/persistence/file_folders.h"
#include "game/persistence/record_shape.h"

namespace piecewise {

std::optional<std::string> DataPersistent::Resolve(const std::string& path,
                                                   bool saveInPersistentFolder) {
  if (!saveInPersistentFolder) return path;
  auto inside = PathInside(PersistentDataFolder(), path, "DataPersistent");
  if (!inside) return std::nullopt;
  return inside->string();
}

bool DataPersistent::WriteRecord(const std::string& path, const nlohmann::json& envelope,
                                 bool saveInPersistentFolder) {
  auto target = Resolve(path, saveInPersistentFolder);
  if (!target) return false;
  // Encoding comes before the check because CheckRecordShape works on bytes. OpenEnvelope runs the
  // same check with the same limit, so the two must change together.
  std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(envelope);
  // What could not be read back is not written over the file's earlier record.
  if (std::string problem = CheckRecordShape(bytes, kMaxRecordNesting); !problem.empty()) {
    LogError(path + " not saved: " + problem);
    return false;
  }
  // CBOR may contain zero bytes; building the string from a range keeps them, where a C string
  // would end at the first.
  std::string error = WriteFileAtomically(*target, std::string(bytes.begin(), bytes.end()));
  if (!error.empty()) {
    LogError(error);
    return false;
  }
  LogSuccess("Saving " + path + " success!");
  return true;
}

std::optional<std::vector<std::uint8_t>> DataPersistent::ReadFileBytes(const std::string& target) {
  std::string why;
  std::optional<std::string> content = ReadWholeFile(target, &why);
  if (!content) {
    LogError("cannot read " + target + ": " + why);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(content->begin(), content->end());
}

std::optional<nlohmann::json> DataPersistent::OpenEnvelope(const std::vector<std::uint8_t>& bytes,
                                                           const std::string& type,
                                                           const std::string& source) {
  // This must come before from_cbor, which recurses once per nested level: the depth is bounded
  // before the parser sees the bytes.
  if (std::string problem = CheckRecordShape(bytes, kMaxRecordNesting); !problem.empty()) {
    LogError(source + " is not a saved record: " + problem);
    return std::nullopt;
  }
  nlohmann::json envelope;
  try {
    // Strict parsing also rejects bytes left over after the value. With exceptions off, malformed
    // input gives a discarded value, tested below; the catch is for what the library throws even
    // so, such as a container size beyond its limit.
    envelope = nlohmann::json::from_cbor(bytes, /*strict=*/true, /*allow_exceptions=*/false);
  } catch (const nlohmann::json::exception& e) {
    LogError(source + " is not a saved record: " + e.what());
    return std::nullopt;
  }
  // The order matters: "type" is looked up only once it is known to exist, since operator[] on a
  // non-const object would insert a null for a missing key.
  if (envelope.is_discarded() || !envelope.is_object() || !envelope.contains("type") ||
      !envelope["type"].is_string() || !envelope.contains("record")) {
    LogError(source + " is not a saved record");
    return std::nullopt;
  }
  const std::string found = envelope["type"].get<std::string>();
  // A file saved as "Score" and read as "Profile" stops here. Types without kRecordType are
  // compared by typeid name, which differs between compilers, so their files may not carry over to
  // another build.
  if (found != type) {
    LogError(source + ": the saved record is a " + found + ", not a " + type);
    return std::nullopt;
  }
  return std::move(envelope["record"]);
}

bool DataPersistent::ClearData(const std::string& path, bool saveInPersistentFolder) {
  auto target = Resolve(path, saveInPersistentFolder);
  if (!target) return false;
  std::error_code ec;
  // Removing a file that does not exist leaves ec clear, so clearing twice answers true both
  // times.
  std::filesystem::remove(*target, ec);
  if (ec) {
    LogError("cannot delete " + *target + ": " + ec.message());
    return false;
  }
  return true;
}

namespace {
// Null without a current runtime, so both texture methods test the result before using it.
engine::ImageCodec* Codec() {
  return engine::Runtime::HasCurrent() ? engine::Runtime::Current().service<engine::ImageCodec>()
                                       : nullptr;
}
}  // namespace

bool DataPersistent::SaveTexture2D(const std::string& path, const engine::RgbaImage& texture,
                                   bool saveInPersistentFolder) {
  auto target = Resolve(path, saveInPersistentFolder);
  if (!target) return false;
  engine::ImageCodec* codec = Codec();
  if (!codec) {
    LogError("no image codec on this platform; " + path + " not saved");
    return false;
  }
  std::string error;
  // Encoding finishes before the target is touched, so a failed encode leaves an earlier picture
  // in place.
  auto png = codec->EncodePng(texture, &error);
  if (!png) {
    LogError(path + ": " + error);
    return false;
  }
  error = WriteFileAtomically(*target, std::string(png->begin(), png->end()));
  if (!error.empty()) {
    LogError(error);
    return false;
  }
  LogSuccess("Saving " + path + " success!");
  return true;
}

std::optional<engine::RgbaImage> DataPersistent::ReadTexture2D(const std::string& path, int width,
                                                               int height,
                                                               bool saveInPersistentFolder) {
  engine::RgbaImage image;
  image.width = width;
  image.height = height;
  auto target = Resolve(path, saveInPersistentFolder);
  if (!target) return std::nullopt;
  auto bytes = ReadFileBytes(*target);
  if (!bytes) return std::nullopt;
  engine::ImageCodec* codec = Codec();
  if (!codec) {
    LogError("no image codec on this platform; " + path + " not read");
    return std::nullopt;
  }
  std::string error;
  auto decoded = codec->DecodePng(*bytes, &error);
  if (!decoded) {
    LogError(path + ": " + error);
    return std::nullopt;
  }
  // The whole image is replaced, width and height included, and nothing is scaled: a 512 x 256
  // file comes back as 512 x 256 even when 64 x 64 was asked for.
  image = std::move(*decoded);
  return image;
}

void DataPersistent::LogError(const std::string& what) {
  engine::Log::Error("DataPersistent: " + what);
}

}  // namespace piecewise
