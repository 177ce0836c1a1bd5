#pragma once
// An RGBA picture in memory, 8 bits a channel, rows from the top: what the cutter reads and
// the piece sprites are written from. Colours are straight (not premultiplied) alpha.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace piecewise::levels {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba&) const = default;
};

// A pixel rectangle: x, y of its top-left pixel, width and height.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
  bool empty() const { return w <= 0 || h <= 0; }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(Index(width, height)) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba& at(int x, int y) { return pixels_[Index(x, y)]; }
  const Rgba& at(int x, int y) const { return pixels_[Index(x, y)]; }
  // Alpha, zero outside the image.
  int AlphaAt(int x, int y) const { return Contains(x, y) ? at(x, y).a : 0; }

  // The smallest rectangle holding every pixel with some alpha; empty for a clear image.
  PixelRect OpaqueBounds() const;
  Image Crop(const PixelRect& r) const;
  // Shrinks (or grows) to the given size by averaging the covered source area, weighting
  // colour by alpha so that transparent pixels do not darken the edges.
  Image Resized(int width, int height) const;
  // The sum of every pixel's alpha.
  std::uint64_t AlphaSum() const;

  bool operator==(const Image&) const = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0, height_ = 0;
  std::vector<Rgba> pixels_;
};

// Reads any image SDL_image knows (PNG with a palette or not); none with the reason.
std::optional<Image> ReadImage(const std::filesystem::path& file, std::string* error);
// Writes an RGBA PNG, creating its folder; false with the reason.
bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error);

// `over` drawn on top of `under` by its alpha (straight, not premultiplied), the result as
// opaque as the two together.
Rgba Over(Rgba under, Rgba over);

// Distance from a point to the edge of a rectangle with rounded corners, centred on
// (cx, cy) with half sizes hw and hh: below 0 inside.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius);

}  // namespace piecewise::levels
