#include "platform/sdl/sdl_png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace platform {
namespace {

class PngFile {
 public:
  explicit PngFile(const std::filesystem::path& file) : out_(file, std::ios::binary) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out_.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
  }
  bool ok() const { return static_cast<bool>(out_); }

  void Chunk(const char* type, const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 4> length = BigEndian(static_cast<std::uint32_t>(size));
    out_.write(reinterpret_cast<const char*>(length.data()), 4);
    out_.write(type, 4);
    if (size) out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::array<std::uint8_t, 4> sum = BigEndian(static_cast<std::uint32_t>(crc));
    out_.write(reinterpret_cast<const char*>(sum.data()), 4);
  }

  static std::array<std::uint8_t, 4> BigEndian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  }

 private:
  std::ofstream out_;
};

// RGB rows, each with the "Sub" filter: flat colours and gradients become runs of small
// numbers, which even the fastest deflate level packs well.
void FilterRow(const std::uint8_t* rgb, int width, std::vector<std::uint8_t>& row) {
  row[0] = 1;  // Sub
  std::uint8_t* out = row.data() + 1;
  for (int i = 0; i < 3; ++i) out[i] = rgb[i];
  for (int i = 3; i < width * 3; ++i) out[i] = static_cast<std::uint8_t>(rgb[i] - rgb[i - 3]);
}

bool Compress(SDL_Surface* rgb, PngFile& png) {
  z_stream z{};
  if (deflateInit(&z, 1) != Z_OK) return false;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(rgb->w) * 3 + 1);
  std::vector<std::uint8_t> buffer(1 << 18);
  auto flush = [&](int mode) {
    int result = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      result = deflate(&z, mode);
      std::size_t produced = buffer.size() - z.avail_out;
      if (produced) png.Chunk("IDAT", buffer.data(), produced);
    } while (z.avail_out == 0 || (mode == Z_FINISH && result != Z_STREAM_END));
    return result != Z_STREAM_ERROR;
  };
  bool ok = true;
  for (int y = 0; y < rgb->h && ok; ++y) {
    FilterRow(
        static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
        rgb->w, row);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    ok = flush(Z_NO_FLUSH);
  }
  ok = ok && flush(Z_FINISH);
  deflateEnd(&z);
  return ok;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
  if (!rgb) return fail(std::string("SDL: ") + SDL_GetError());
  PngFile png(file);
  if (!png.ok()) return fail("the file cannot be created");
  std::array<std::uint8_t, 13> header{};
  auto w = PngFile::BigEndian(static_cast<std::uint32_t>(rgb->w)),
       h = PngFile::BigEndian(static_cast<std::uint32_t>(rgb->h));
  std::copy(w.begin(), w.end(), header.begin());
  std::copy(h.begin(), h.end(), header.begin() + 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  png.Chunk("IHDR", header.data(), header.size());
  SDL_LockSurface(rgb.get());
  bool ok = Compress(rgb.get(), png);
  SDL_UnlockSurface(rgb.get());
  png.Chunk("IEND", nullptr, 0);
  if (!ok || !png.ok()) return fail("compression or writing failed");
  return true;
}

}  // namespace platform
