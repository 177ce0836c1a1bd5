#pragma once
// Encoding and decoding of PNG images held in memory. A platform service: the game asks
// Runtime::Current().service<ImageCodec>() and has no image library of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels, RGBA 8 bits each, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // None, with the reason in *error, when the image cannot be encoded or decoded.
  virtual std::optional<std::vector<std::uint8_t>> EncodePng(const RgbaImage& image,
                                                             std::string* error) = 0;
  virtual std::optional<RgbaImage> DecodePng(const std::vector<std::uint8_t>& bytes,
                                             std::string* error) = 0;
};

}  // namespace engine
