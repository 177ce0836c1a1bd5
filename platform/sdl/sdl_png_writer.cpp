/*
 * Writes an SDL surface as a PNG: the signature, an IHDR chunk, the compressed rows as IDAT
 * chunks, then IEND. WritePng picks or makes a surface whose pixel layout the row filters can
 * read, and Compress gives CompressRows a callback that filters one row at a time straight from
 * the surface's memory. PngFile appends to the file in call order, so the order of the Chunk calls
 * is the order of the file.
 */
#include "platform/sdl/sdl_png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/sdl/png_row_blocks.h"
#include "platform/sdl/work_threads.h"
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

  // The length counts the data only, while the checksum covers the type and the data. Both size
  // checks matter for an empty chunk such as IEND: crc32 given a null buffer returns its starting
  // value, which would throw away the checksum of the type.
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

  // PNG stores its integers with the highest byte first, whatever the machine's order: 1080
  // (0x438) becomes 00 00 04 38.
  static std::array<std::uint8_t, 4> BigEndian(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  }

 private:
  std::ofstream out_;
};

// RGB rows, each with the "Sub" filter: flat colours and gradients become runs of small
// numbers, which even the fastest deflate level packs well.
void FilterRgbRow(const std::uint8_t* rgb, int width, std::uint8_t* row) {
  row[0] = 1;  // Sub
  std::uint8_t* out = row + 1;
  // The first pixel has no left neighbour, so it is stored unchanged; the second bound keeps a row
  // of width 0 from being read.
  for (int i = 0; i < 3 && i < width * 3; ++i) out[i] = rgb[i];
  // Differences wrap modulo 256 and the reader's addition wraps back: 10 after 250 is stored as
  // 16, and 250 + 16 = 266 gives 10 again.
  for (int i = 3; i < width * 3; ++i) out[i] = static_cast<std::uint8_t>(rgb[i] - rgb[i - 3]);
}

// The same filter read straight from 32-bit ARGB pixels (the offscreen surface's own), with
// no converted copy of the picture.
void FilterArgbRow(const std::uint32_t* argb, int width, std::uint8_t* row) {
  row[0] = 1;  // Sub
  std::uint8_t* out = row + 1;
  // Starting from zero leaves the first pixel as it is, as the filter requires.
  std::uint8_t pr = 0, pg = 0, pb = 0;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = argb[x];
    // The top byte is ignored, so alpha is dropped without blending.
    const auto r = static_cast<std::uint8_t>(p >> 16), g = static_cast<std::uint8_t>(p >> 8),
               b = static_cast<std::uint8_t>(p);
    out[0] = static_cast<std::uint8_t>(r - pr);
    out[1] = static_cast<std::uint8_t>(g - pg);
    out[2] = static_cast<std::uint8_t>(b - pb);
    out += 3;
    pr = r;
    pg = g;
    pb = b;
  }
}

bool Compress(SDL_Surface* pixels, PngFile& png) {
  // SDL's RGB888 is also 32 bits per pixel, with an unused top byte, so it shares the ARGB path;
  // whatever else arrives here must be RGB24.
  const bool argb = pixels->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                    pixels->format->format == SDL_PIXELFORMAT_RGB888;
  const auto* base = static_cast<const std::uint8_t*>(pixels->pixels);
  const int width = pixels->w;
  const std::ptrdiff_t pitch = pixels->pitch;
  PngRowFilter filter = [&](int y, std::uint8_t* row) {
    // Rows are found by pitch, because a surface may pad them beyond the pixels' own bytes.
    const std::uint8_t* line = base + static_cast<std::ptrdiff_t>(y) * pitch;
    if (argb)
      FilterArgbRow(reinterpret_cast<const std::uint32_t*>(line), width, row);
    else
      FilterRgbRow(line, width, row);
  };
  // A filtered row is three bytes per pixel plus the filter byte: 3241 bytes for a width of 1080.
  PngRowBlocks stream =
      CompressRows(pixels->h, static_cast<std::size_t>(width) * 3 + 1, filter, WorkThreads());
  if (stream.parts.empty()) return false;
  // PNG readers join consecutive IDAT chunks into one zlib stream, so the parts must be written in
  // order with no other chunk between them.
  for (const std::vector<std::uint8_t>& part : stream.parts)
    png.Chunk("IDAT", part.data(), part.size());
  return true;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
  };
  // An error from creating the folder is not reported by itself; it shows up when the file cannot
  // be opened.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // 32-bit ARGB is read as it is; other formats are converted to RGB first.
  const Uint32 format = surface->format->format;
  // Owns the converted copy until the function returns; rgb only borrows it or the caller's
  // surface.
  SurfacePtr converted;
  SDL_Surface* rgb = surface;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888 &&
      format != SDL_PIXELFORMAT_RGB24) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0));
    if (!converted) return fail(std::string("SDL: ") + SDL_GetError());
    rgb = converted.get();
  }
  PngFile png(file);
  if (!png.ok()) return fail("the file cannot be created");
  // Width and height fill bytes 0 to 7. The last three stay zero: deflate compression, the
  // standard filter set and no interlacing.
  std::array<std::uint8_t, 13> header{};
  auto w = PngFile::BigEndian(static_cast<std::uint32_t>(rgb->w)),
       h = PngFile::BigEndian(static_cast<std::uint32_t>(rgb->h));
  std::copy(w.begin(), w.end(), header.begin());
  std::copy(h.begin(), h.end(), header.begin() + 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  png.Chunk("IHDR", header.data(), header.size());
  SDL_LockSurface(rgb);
  bool ok = Compress(rgb, png);
  SDL_UnlockSurface(rgb);
  png.Chunk("IEND", nullptr, 0);
  if (!ok || !png.ok()) return fail("compression or writing failed");
  return true;
}

}  // namespace platform
