#pragma once
// The GPU copies of the run's textures on one renderer, decoded from their files on first
// use unless they were decoded ahead. A file that cannot be decoded is reported once and
// then drawn as nothing. Pictures of scenes that a new scene no longer draws are released,
// so that a long run holds only what its screens show; those of the screens kept across
// scene loads (which no scene names) stay.

#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "platform/sdl/sdl_decoded_pictures.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlTextureCache {
 public:
  // With `ahead`, scenes being loaded have their pictures decoded into it in parallel.
  explicit SdlTextureCache(SDL_Renderer* renderer,
                           std::shared_ptr<SdlDecodedPictures> ahead = nullptr);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // Null when the texture cannot be drawn.
  SDL_Texture* Get(const engine::TextureInfo& texture);
  // A white pixel, for solid colours.
  SDL_Texture* White();
  // Uploads the pictures decoded ahead, so that their first frame does not decode them.
  void UploadDecoded();
  // Starts a frame: no texture has been drawn in it yet.
  void BeginFrame();
  // Releases the scenes' pictures not drawn in this frame, unless the scene being shown
  // names them (only with pictures decoded ahead, which know the scenes').
  void ReleaseNotDrawn();
  // Textures on the GPU now.
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    TexturePtr texture;
    bool drawn = true;
  };
  TexturePtr Upload(SDL_Surface* pixels, const engine::TextureInfo* texture);

  SDL_Renderer* renderer_;
  std::shared_ptr<SdlDecodedPictures> ahead_;
  int decoderId_ = 0;
  std::unordered_map<int, Entry> textures_;
  TexturePtr white_;
};

}  // namespace platform
