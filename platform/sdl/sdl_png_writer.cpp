#include "platform/sdl/sdl_png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "platform/sdl/sdl_handles.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng at its fastest: no row filter and deflate's quickest level (measured quicker than
// the "Sub" filter, and the frames come out smaller). The rows go in as the frame holds
// them, blue-green-red-alpha, and come out as RGB.
bool Encode(SDL_Surface* bgra, std::FILE* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(bgra->w), static_cast<png_uint_32>(bgra->h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < bgra->h; ++y)
    png_write_row(png, static_cast<png_const_bytep>(bgra->pixels) +
                           static_cast<std::ptrdiff_t>(y) * bgra->pitch);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Frames are drawn as BGRA in memory already; anything else is converted first.
  SurfacePtr converted;
  SDL_Surface* bgra = surface;
  if (surface->format->format != SDL_PIXELFORMAT_BGRA32) {
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0));
    if (!converted) return fail(std::string("SDL: ") + SDL_GetError());
    bgra = converted.get();
  }
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
  if (!out) return fail("the file cannot be created");
  SDL_LockSurface(bgra);
  const bool ok = Encode(bgra, out.get());
  SDL_UnlockSurface(bgra);
  const bool closed = std::fclose(out.release()) == 0;
  if (!ok || !closed) return fail("compression or writing failed");
  return true;
}

}  // namespace platform
