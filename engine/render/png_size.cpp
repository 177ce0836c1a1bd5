/*
 * Reads a PNG's width and height from its first 24 bytes, without decoding pixels. Each failure
 * puts a reason in *error, if given, and returns none.
 */
#include "engine/render/png_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Most significant byte first: 00 00 01 2C gives 256 + 44 = 300.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

std::optional<PixelSize> ReadPngSize(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + file.string());
    return std::nullopt;
  }
  // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A file shorter than 24 bytes fails on the count, before its zero-filled tail could be read as
  // a size.
  if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
      std::memcmp(head.data(), kSignature, 8) != 0 ||
      std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    Fail(error, file.string() + " is not a PNG image");
    return std::nullopt;
  }
  std::uint32_t w = BigEndian32(head.data() + 16), h = BigEndian32(head.data() + 20);
  // PNG allows up to 2^31-1; anything this large is a corrupt header, not a sprite.
  if (w == 0 || h == 0 || w > 16384 || h > 16384) {
    Fail(error,
         file.string() + " has an unusable size " + std::to_string(w) + "x" + std::to_string(h));
    return std::nullopt;
  }
  // The casts cannot overflow, as both values are now within 1 to 16384.
  return PixelSize{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace engine
