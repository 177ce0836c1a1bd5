// Screenshots are written as PNG with their rows compressed in blocks on several threads:
// the joined stream must read back as exactly the picture drawn, whatever the size, the
// number of blocks and the surface's pixel format.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/png_row_blocks.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_png_writer.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// A picture no two rows alike, with flat runs and noise, so that every block is different.
std::uint8_t Channel(int x, int y, int c) {
  if ((x / 16 + y / 16) % 3 == 0) return static_cast<std::uint8_t>(40 * c + 17);
  return static_cast<std::uint8_t>((x * 31 + y * 57 + c * 101 + x * y) % 251);
}

platform::SurfacePtr Picture(int w, int h, Uint32 format) {
  platform::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  if (!s) return s;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 p = SDL_MapRGBA(s->format, Channel(x, y, 0), Channel(x, y, 1), Channel(x, y, 2), 255);
      auto* row = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      row[x] = p;
    }
  return s;
}

struct PictureCase {
  const char* name;
  int w, h;
  Uint32 format;
};

class PngWriterRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngWriterRoundTrip, ReadsBackEveryPixel) {
  const PictureCase& c = GetParam();
  platform::SurfacePtr picture = Picture(c.w, c.h, c.format);
  ASSERT_NE(picture, nullptr) << SDL_GetError();
  fs::path file = fs::temp_directory_path() / (std::string("pw_png_writer_") + c.name + ".png");
  std::string error;
  ASSERT_TRUE(platform::WritePng(picture.get(), file, &error)) << error;
  auto read = platform::ReadImageFile(file, &error);
  ASSERT_TRUE(read.has_value()) << error;
  ASSERT_EQ(read->width, c.w);
  ASSERT_EQ(read->height, c.h);
  int wrong = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      auto p = read->At(x, y);
      if (p[0] != Channel(x, y, 0) || p[1] != Channel(x, y, 1) || p[2] != Channel(x, y, 2) ||
          p[3] != 255)
        ++wrong;
    }
  EXPECT_EQ(wrong, 0) << "pixels that differ from the picture written";
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngWriterRoundTrip,
    ::testing::Values(PictureCase{"OnePixel", 1, 1, SDL_PIXELFORMAT_ARGB8888},
                      PictureCase{"OddStrip", 7, 3, SDL_PIXELFORMAT_ARGB8888},
                      PictureCase{"FullCanvas", 1080, 1920, SDL_PIXELFORMAT_ARGB8888},
                      PictureCase{"FullCanvasRgbx", 1080, 1920, SDL_PIXELFORMAT_RGB888},
                      PictureCase{"OddCanvasAbgr", 1001, 1333, SDL_PIXELFORMAT_ABGR8888}),
    [](const auto& info) { return std::string(info.param.name); });

// The parts joined are one zlib stream holding every row as filtered, for any number of
// blocks: one, a few, and more threads than rows.
class PngRowBlocksJoin : public ::testing::TestWithParam<int> {};

TEST_P(PngRowBlocksJoin, InflatesToTheFilteredRows) {
  const int rows = 777;
  const std::size_t rowBytes = 1 + 3 * 1200;
  auto filter = [&](int y, std::uint8_t* out) {
    out[0] = 1;
    for (std::size_t i = 1; i < rowBytes; ++i)
      out[i] = Channel(static_cast<int>(i), y, static_cast<int>(i % 3));
  };
  platform::PngRowBlocks blocks = platform::CompressRows(rows, rowBytes, filter, GetParam());
  ASSERT_FALSE(blocks.parts.empty());
  std::vector<std::uint8_t> stream;
  for (const auto& part : blocks.parts) stream.insert(stream.end(), part.begin(), part.end());
  std::vector<std::uint8_t> expected(rowBytes * rows), actual(expected.size() + 1);
  for (int y = 0; y < rows; ++y) filter(y, expected.data() + rowBytes * y);
  uLongf size = static_cast<uLongf>(actual.size());
  // uncompress checks the header and the Adler-32 of the whole stream.
  ASSERT_EQ(uncompress(actual.data(), &size, stream.data(), static_cast<uLong>(stream.size())),
            Z_OK);
  actual.resize(size);
  EXPECT_TRUE(actual == expected);
}

INSTANTIATE_TEST_SUITE_P(Threads, PngRowBlocksJoin, ::testing::Values(1, 3, 8, 2000),
                         [](const auto& info) { return "Threads" + std::to_string(info.param); });

}  // namespace
}  // namespace rendertest
