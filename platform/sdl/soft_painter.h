#pragma once
// Quads painted into a picture in memory on several threads, for the offscreen display
// (headless runs and their screenshots). SDL's own software renderer turns and scales
// pictures one pixel at a time on one thread, turning each through a fresh surface, which
// made a full-size screenshot of a level cost three or four frames. Here each thread paints
// every quad, in order, into its own band of rows, so the picture is the same whatever the
// number of threads. Pictures are sampled bilinearly with premultiplied alpha, as the
// window's renderer smooths them, and a pixel belongs to a quad when its centre does (two
// quads that share an edge neither overlap nor leave a gap).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A picture ready to paint: premultiplied ARGB, rows from the top.
struct PaintImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The surface's pixels as a paint image (any format SDL can convert); none when it cannot.
std::shared_ptr<const PaintImage> ToPaintImage(SDL_Surface* surface);

class SoftPainter {
 public:
  // Starts a frame of the target's size: everything the background colour.
  void Begin(SDL_Color background);
  // The picture's `source` rectangle over the parallelogram whose corners are, in output
  // pixels, top-left, top-right, bottom-left (the fourth follows), tinted, inside `clip`.
  // The image must live until Paint.
  void Add(const PaintImage* image, SDL_Rect source, std::array<SDL_FPoint, 3> corners,
           SDL_Color tint, SDL_Rect clip);
  // Paints the frame into the surface (ARGB8888) and forgets its quads.
  void Paint(SDL_Surface* target, int threads);

 private:
  struct Quad {
    const PaintImage* image;
    SDL_Rect source;
    std::array<SDL_FPoint, 3> corners;
    SDL_Color tint;
    SDL_Rect clip;
  };
  void PaintRows(std::uint32_t* pixels, int pitch, int width, int firstRow, int endRow) const;

  SDL_Color background_{0, 0, 0, 255};
  std::vector<Quad> quads_;
};

// Threads worth painting a frame of this many rows with on this machine.
int PaintThreads(int rows);

}  // namespace platform
