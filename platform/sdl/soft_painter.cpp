#include "platform/sdl/soft_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/work_threads.h"

namespace platform {
namespace {

constexpr std::uint32_t kLanes = 0x00FF00FF;  // red and blue, or alpha and green once shifted

// a + (b - a) * w / 256 in both lanes of a pair of channels.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

// A whole pixel between two, w of 256 towards b.
inline std::uint32_t LerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  return Lerp(a & kLanes, b & kLanes, w) | (Lerp((a >> 8) & kLanes, (b >> 8) & kLanes, w) << 8);
}

// Both lanes times f / 255, rounded.
inline std::uint32_t ScaleLanes(std::uint32_t lanes, std::uint32_t f) {
  std::uint32_t t = lanes * f + 0x00800080;
  return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// The premultiplied source over an opaque destination.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t alpha = src >> 24;
  if (alpha == 255) return src;
  const std::uint32_t keep = 255 - alpha;
  const std::uint32_t rb = (src & kLanes) + ScaleLanes(dst & kLanes, keep);
  const std::uint32_t g = ((src >> 8) & 0xFF) + ScaleLanes((dst >> 8) & 0xFF, keep);
  return 0xFF000000u | rb | (g << 8);
}

// The tint applied to a premultiplied pixel: each colour by the tint's colour and alpha,
// alpha by the tint's alpha (factors 0..256, 256 keeping the value).
struct Tint {
  std::uint32_t r, g, b, a;
  bool none;
  explicit Tint(SDL_Color c)
      : r(c.r * c.a / 255 + 1),
        g(c.g * c.a / 255 + 1),
        b(c.b * c.a / 255 + 1),
        a(c.a + 1u),
        none(c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {}
  std::uint32_t Apply(std::uint32_t p) const {
    if (none) return p;
    return (((p >> 24) * a >> 8) << 24) | ((((p >> 16) & 0xFF) * r >> 8) << 16) |
           ((((p >> 8) & 0xFF) * g >> 8) << 8) | ((p & 0xFF) * b >> 8);
  }
};

// Narrows [lo, hi) to the x where 0 <= at0 + slope * x < 1.
bool Narrow(double at0, double slope, double& lo, double& hi) {
  constexpr double kFlat = 1e-12;
  if (slope > kFlat) {
    lo = std::max(lo, -at0 / slope);
    hi = std::min(hi, (1.0 - at0) / slope);
  } else if (slope < -kFlat) {
    lo = std::max(lo, (1.0 - at0) / slope);
    hi = std::min(hi, -at0 / slope);
  } else if (at0 < 0 || at0 >= 1) {
    return false;
  }
  return lo < hi;
}

}  // namespace

std::shared_ptr<const PaintImage> ToPaintImage(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || SDL_LockSurface(argb.get()) != 0) return nullptr;
  auto image = std::make_shared<PaintImage>();
  image->width = argb->w;
  image->height = argb->h;
  image->pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(
                                                                 argb->pixels) +
                                                             y * argb->pitch);
    std::uint32_t* out = image->pixels.data() + static_cast<std::size_t>(y) * argb->w;
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      out[x] = a == 255 ? p
                        : (a << 24) | ScaleLanes(p & kLanes, a) |
                              (ScaleLanes((p >> 8) & 0xFF, a) << 8);
    }
  }
  SDL_UnlockSurface(argb.get());
  return image;
}

void SoftPainter::Begin(SDL_Color background) {
  background_ = background;
  quads_.clear();
}

void SoftPainter::Add(const PaintImage* image, SDL_Rect source, std::array<SDL_FPoint, 3> corners,
                      SDL_Color tint, SDL_Rect clip) {
  if (!image || image->width <= 0 || image->height <= 0 || tint.a == 0) return;
  // Source rectangles are kept inside the picture, as the renderer keeps them.
  SDL_Rect whole{0, 0, image->width, image->height}, inside{};
  if (!SDL_IntersectRect(&whole, &source, &inside)) return;
  quads_.push_back({image, inside, corners, tint, clip});
}

void SoftPainter::Paint(SDL_Surface* target, int threads) {
  if (!target || SDL_LockSurface(target) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  const int pitch = target->pitch / 4, rows = target->h, width = target->w;
  const int bands = std::clamp(threads, 1, std::max(1, rows));
  {
    std::vector<std::jthread> workers;
    for (int i = 1; i < bands; ++i)
      workers.emplace_back([&, i] {
        PaintRows(pixels, pitch, width, rows * i / bands, rows * (i + 1) / bands);
      });
    PaintRows(pixels, pitch, width, 0, rows / bands);
  }
  SDL_UnlockSurface(target);
  quads_.clear();
}

void SoftPainter::PaintRows(std::uint32_t* pixels, int pitch, int width, int firstRow,
                            int endRow) const {
  const std::uint32_t fill = 0xFF000000u | (std::uint32_t{background_.r} << 16) |
                             (std::uint32_t{background_.g} << 8) | background_.b;
  for (int y = firstRow; y < endRow; ++y)
    std::fill_n(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width, fill);
  for (const Quad& q : quads_) {
    const SDL_FPoint& o = q.corners[0];
    const double ax = q.corners[1].x - o.x, ay = q.corners[1].y - o.y;
    const double bx = q.corners[2].x - o.x, by = q.corners[2].y - o.y;
    const double det = ax * by - ay * bx;
    if (std::fabs(det) < 1e-9) continue;
    // Where a point lies on the quad: u across (0 at the left edge, 1 at the right), v down.
    const double dudx = by / det, dvdx = -ay / det;
    const double ys[] = {o.y, q.corners[1].y, q.corners[2].y, o.y + ay + by};
    const double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    const int y0 = std::max({firstRow, q.clip.y, static_cast<int>(std::floor(top))});
    const int y1 = std::min({endRow, q.clip.y + q.clip.h, static_cast<int>(std::ceil(bottom))});
    const int left = std::max(0, q.clip.x), right = std::min(width, q.clip.x + q.clip.w);
    const PaintImage& image = *q.image;
    const int sx0 = q.source.x, sx1 = q.source.x + q.source.w - 1;
    const int sy0 = q.source.y, sy1 = q.source.y + q.source.h - 1;
    const Tint tint(q.tint);
    for (int y = y0; y < y1; ++y) {
      const double dy = y + 0.5 - o.y;
      // u and v at x = 0 of this row (x measured at pixel centres below).
      const double u0 = (-o.x * by - dy * bx) / det, v0 = (ax * dy + ay * o.x) / det;
      double lo = -std::numeric_limits<double>::infinity(),
             hi = std::numeric_limits<double>::infinity();
      if (!Narrow(u0, dudx, lo, hi) || !Narrow(v0, dvdx, lo, hi)) continue;
      // Pixel x is in when its centre x + 0.5 is in [lo, hi).
      const int xs = std::max(left, static_cast<int>(std::ceil(lo - 0.5)));
      const int xe = std::min(right, static_cast<int>(std::ceil(hi - 0.5)));
      if (xs >= xe) continue;
      // Texel coordinates (16.16) of the first pixel's centre, and their steps along x.
      const double us = u0 + dudx * (xs + 0.5), vs = v0 + dvdx * (xs + 0.5);
      auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * 65536.0)); };
      std::int64_t tx = fixed(q.source.x + us * q.source.w - 0.5);
      std::int64_t ty = fixed(q.source.y + vs * q.source.h - 0.5);
      const std::int64_t stepX = fixed(dudx * q.source.w), stepY = fixed(dvdx * q.source.h);
      std::uint32_t* out = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = xs; x < xe; ++x, tx += stepX, ty += stepY) {
        const int ix = static_cast<int>(tx >> 16), iy = static_cast<int>(ty >> 16);
        const auto wx = static_cast<std::uint32_t>((tx >> 8) & 0xFF);
        const auto wy = static_cast<std::uint32_t>((ty >> 8) & 0xFF);
        const int c0 = std::clamp(ix, sx0, sx1), c1 = std::clamp(ix + 1, sx0, sx1);
        const int r0 = std::clamp(iy, sy0, sy1), r1 = std::clamp(iy + 1, sy0, sy1);
        const std::uint32_t* row0 = image.pixels.data() + static_cast<std::ptrdiff_t>(r0) * image.width;
        const std::uint32_t* row1 = image.pixels.data() + static_cast<std::ptrdiff_t>(r1) * image.width;
        const std::uint32_t p00 = row0[c0], p10 = row0[c1], p01 = row1[c0], p11 = row1[c1];
        // Clear around the sample: nothing to paint (most of a torn scrap's rectangle).
        if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
        const std::uint32_t p = tint.Apply(
            LerpPixel(LerpPixel(p00, p10, wx), LerpPixel(p01, p11, wx), wy));
        if ((p >> 24) != 0) out[x] = Over(p, out[x]);
      }
    }
  }
}

int PaintThreads(int rows) {
  return std::clamp(rows / 64, 1, WorkThreads());
}

}  // namespace platform
