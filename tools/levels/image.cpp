/*
 * Reads, crops, resizes, blends and writes the pictures that level sprites are made from. Resizing
 * runs in two passes, across and then down, over premultiplied floats, and returns to straight
 * alpha only at the end. ReadImage and WritePng copy pixel by pixel between Image and the
 * platform's or SDL's own form. Over and RoundedBox are small helpers that work on single pixels
 * and points.
 */
#include "tools/levels/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

#include "platform/sdl/sdl_platform.h"

namespace piecewise::levels {
namespace {

// One destination pixel of a 1-D resize: the source pixels it covers and by how much.
struct Tap {
  int source;
  float weight;
};

// The weights of each destination pixel add up to 1. From 3 pixels to 2 the scale is 1.5: the
// first takes source 0 by 0.667 and source 1 by 0.333, the second takes source 1 by 0.333 and
// source 2 by 0.667. When growing by a whole factor each pixel has one tap, so pixels are repeated
// and not blended.
std::vector<std::vector<Tap>> AreaTaps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  const double scale = static_cast<double>(from) / to;
  for (int d = 0; d < to; ++d) {
    const double begin = d * scale, end = (d + 1) * scale;
    // The test against `from` keeps a rounded-up `end` from reaching past the last source pixel.
    for (int s = static_cast<int>(std::floor(begin)); s < end && s < from; ++s) {
      const double cover = std::min<double>(end, s + 1) - std::max<double>(begin, s);
      if (cover > 1e-9)
        taps[static_cast<std::size_t>(d)].push_back({s, static_cast<float>(cover / scale)});
    }
  }
  return taps;
}

// Premultiplied RGBA as floats, so that averaging weighs colour by how opaque it is.
using Plane = std::vector<std::array<float, 4>>;

Plane Premultiplied(const Image& image) {
  Plane out(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  std::size_t i = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x, ++i) {
      const Rgba p = image.at(x, y);
      const float a = p.a / 255.0f;
      // Colour is scaled by alpha from 0 to 1, but alpha itself stays on the 0 to 255 scale;
      // Resized relies on this when it divides.
      out[i] = {p.r * a, p.g * a, p.b * a, static_cast<float>(p.a)};
    }
  return out;
}

// Rounds first and then clamps, so small float errors beyond either end cannot wrap round in the
// 8-bit value.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

PixelRect Image::OpaqueBounds() const {
  // The bounds start inside out; x1 still at -1 after the scan means that no pixel had any alpha.
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (at(x, y).a > 0) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The rectangle may reach outside the image; those pixels stay clear.
Image Image::Crop(const PixelRect& r) const {
  Image out(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x)
      if (Contains(r.x + x, r.y + y)) out.at(x, y) = at(r.x + x, r.y + y);
  return out;
}

Image Image::Resized(int width, int height) const {
  if (width == width_ && height == height_) return *this;
  const Plane source = Premultiplied(*this);
  const auto columns = AreaTaps(width_, width);
  const auto rows = AreaTaps(height_, height);
  // The first pass changes only the width, so this plane is as wide as the result and as tall as
  // the source.
  Plane across(static_cast<std::size_t>(width) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width; ++x) {
      auto& sum = across[static_cast<std::size_t>(y) * width + x];
      for (const Tap& t : columns[static_cast<std::size_t>(x)])
        for (int c = 0; c < 4; ++c)
          sum[c] += source[static_cast<std::size_t>(y) * width_ + t.source][c] * t.weight;
    }
  Image out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::array<float, 4> sum{};
      for (const Tap& t : rows[static_cast<std::size_t>(y)])
        for (int c = 0; c < 4; ++c)
          sum[c] += across[static_cast<std::size_t>(t.source) * width + x][c] * t.weight;
      const float a = sum[3] / 255.0f;
      // Leaves the pixel clear and, above all, keeps an alpha of 0 from being divided by.
      // Otherwise an opaque red of 200 averaged evenly with a clear pixel gives sums of 100 and
      // 127.5; dividing by 0.5 restores 200, with alpha 128.
      if (Channel(sum[3]) == 0) continue;
      out.at(x, y) = {Channel(sum[0] / a), Channel(sum[1] / a), Channel(sum[2] / a),
                      Channel(sum[3])};
    }
  return out;
}

std::uint64_t Image::AlphaSum() const {
  std::uint64_t sum = 0;
  for (const Rgba& p : pixels_) sum += p.a;
  return sum;
}

std::optional<Image> ReadImage(const std::filesystem::path& file, std::string* error) {
  auto pixels = platform::ReadImageFile(file, error);
  if (!pixels) return std::nullopt;
  Image out(pixels->width, pixels->height);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const auto p = pixels->At(x, y);
      out.at(x, y) = {static_cast<std::uint8_t>(p[0]), static_cast<std::uint8_t>(p[1]),
                      static_cast<std::uint8_t>(p[2]), static_cast<std::uint8_t>(p[3])};
    }
  return out;
}

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  // A failure here is not reported on its own; it shows when the save below cannot write the file.
  std::filesystem::create_directories(file.parent_path(), ec);
  // RGBA32 means the bytes lie in the order r, g, b, a on any machine, which the byte writes below
  // depend on. The pointer frees the surface on every return.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!surface) {
    if (error) *error = std::string("cannot make an image in memory (SDL: ") + SDL_GetError() + ")";
    return false;
  }
  SDL_LockSurface(surface.get());
  for (int y = 0; y < image.height(); ++y) {
    // Rows are stepped by pitch, since SDL may pad a row beyond width * 4 bytes.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) +
                static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < image.width(); ++x) {
      const Rgba p = image.at(x, y);
      // Fully clear pixels are written as zero, so their colour cannot vary between runs.
      const Rgba q = p.a == 0 ? Rgba{} : p;
      row[x * 4 + 0] = q.r;
      row[x * 4 + 1] = q.g;
      row[x * 4 + 2] = q.b;
      row[x * 4 + 3] = q.a;
    }
  }
  SDL_UnlockSurface(surface.get());
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
    if (error) *error = "cannot write " + file.string() + " (SDL: " + IMG_GetError() + ")";
    return false;
  }
  return true;
}

Rgba Over(Rgba under, Rgba over) {
  // `b` is what still shows of the lower pixel: under an `over` of alpha 128 an opaque pixel keeps
  // about 0.498.
  const float a = over.a / 255.0f, b = under.a / 255.0f * (1 - a);
  const float out = a + b;
  // Two clear pixels have no colour to mix, and dividing by `out` would be a division by zero.
  if (out <= 0) return {};
  auto mix = [&](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround((x * a + y * b) / out));
  };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
          static_cast<std::uint8_t>(std::lround(out * 255))};
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  // Measured from the centre of the corner's arc. With half sizes of 10 and a radius of 2, the
  // middle gives -8 - 2 = -10, and a point on the middle of the right edge gives 2 - 2 = 0.
  const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace piecewise::levels
