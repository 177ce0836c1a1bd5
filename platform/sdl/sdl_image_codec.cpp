/*
 * Converts between PNG bytes and RGBA pixels, wholly in memory. Encoding wraps the pixels in a
 * surface and lets SDL_image write to a custom stream that fills a vector; decoding reads from the
 * given bytes, converts to RGBA and copies row by row. Both report failure as an empty result,
 * with a reason when the caller passes a place for it. The codec keeps no state between calls.
 */
#include "platform/sdl/sdl_image_codec.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/sdl_handles.h"

namespace platform {
namespace {

// An SDL stream that appends everything written to a byte vector.
struct GrowingBuffer {
  // Not owned: the vector must outlive the stream that writes to it.
  std::vector<std::uint8_t>* bytes;
};

size_t WriteToBuffer(SDL_RWops* ops, const void* data, size_t size, size_t count) {
  auto* buffer = static_cast<GrowingBuffer*>(ops->hidden.unknown.data1);
  const auto* first = static_cast<const std::uint8_t*>(data);
  buffer->bytes->insert(buffer->bytes->end(), first, first + size * count);
  // SDL expects the number of items written, not bytes; a smaller number would mean a failed
  // write.
  return count;
}
int CloseBuffer(SDL_RWops* ops) {
  // Frees only the stream that SDL_AllocRW made; the collected bytes stay with the caller.
  SDL_FreeRW(ops);
  return 0;
}

class SdlImageCodec : public engine::ImageCodec {
 public:
  std::optional<std::vector<std::uint8_t>> EncodePng(const engine::RgbaImage& image,
                                                     std::string* error) override {
    // Multiplied as size_t because an int would overflow: 20000 by 30000 pixels need 2.4 billion
    // bytes.
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
      if (error) *error = "the image's size does not match its pixels";
      return std::nullopt;
    }
    std::vector<std::uint8_t> pixels = image.rgba;  // SDL wants a mutable pointer
    // The surface uses this memory without copying it, so pixels is declared first and destroyed
    // after it.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Fail(error);
    std::vector<std::uint8_t> out;
    GrowingBuffer buffer{&out};
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return Fail(error);
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->write = WriteToBuffer;
    ops->close = CloseBuffer;
    ops->hidden.unknown.data1 = &buffer;
    // With freedst set, the call closes the stream through CloseBuffer, so ops must not be used
    // afterwards.
    if (IMG_SavePNG_RW(surface.get(), ops, /*freedst=*/1) != 0) return Fail(error);
    return out;
  }

  std::optional<engine::RgbaImage> DecodePng(const std::vector<std::uint8_t>& bytes,
                                             std::string* error) override {
    if (bytes.empty()) {
      if (error) *error = "no image data";
      return std::nullopt;
    }
    SDL_RWops* ops = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(ops ? IMG_LoadTyped_RW(ops, /*freesrc=*/1, "PNG") : nullptr);
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                           : nullptr);
    if (!rgba) return Fail(error);
    engine::RgbaImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    SDL_LockSurface(rgba.get());
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4,
    // while the result has no padding.
    for (int y = 0; y < out.height; ++y)
      std::memcpy(
          out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) * 4,
          static_cast<const std::uint8_t*>(rgba->pixels) +
              static_cast<std::ptrdiff_t>(y) * rgba->pitch,
          static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba.get());
    return out;
  }

 private:
  // Returning nullopt_t lets both methods use this, whatever their optional holds. SDL keeps only
  // the latest error, so call it right after the failure.
  static std::nullopt_t Fail(std::string* error) {
    if (error) *error = std::string("SDL_image: ") + IMG_GetError();
    return std::nullopt;
  }
};

}  // namespace

std::shared_ptr<engine::ImageCodec> CreateSdlImageCodec() {
  return std::make_shared<SdlImageCodec>();
}

}  // namespace platform
