/*
 * Keeps one GPU texture per texture id, filled by Get on demand or by UploadDecoded from pictures
 * decoded ahead. The drawn marks tie a frame together: BeginFrame clears them, Get sets them, and
 * ReleaseNotDrawn reads them, so it must run after the frame's draws and before the next
 * BeginFrame. Textures handed out stay owned by the cache.
 */
#include "platform/sdl/sdl_texture_cache.h"

#include <SDL_image.h>

#include "engine/log.h"
#include "engine/render/picture_prefetch.h"

namespace platform {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, std::shared_ptr<SdlDecodedPictures> ahead)
    : renderer_(renderer), ahead_(std::move(ahead)) {
  // The callback holds its own share of the decoded pictures and does not capture this cache. An
  // id of 0 means no decoder was registered.
  if (ahead_)
    decoderId_ = engine::PicturePrefetch::AddDecoder(
        [pictures = ahead_](const std::vector<engine::Texture>& t) { pictures->Decode(t); });
}

SdlTextureCache::~SdlTextureCache() {
  if (decoderId_) engine::PicturePrefetch::RemoveDecoder(decoderId_);
}

// A null texture info makes a failure silent, which UploadDecoded uses because Get will try again.
// Null pixels count as a failure too.
TexturePtr SdlTextureCache::Upload(SDL_Surface* pixels, const engine::TextureInfo* texture) {
  TexturePtr made(pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr);
  if (!made) {
    if (texture)
      engine::Log::Warning("cannot draw image " + texture->file.string() + ": " + IMG_GetError());
    return made;
  }
  SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
  // Sprites are scaled smoothly in a window; nearest-pixel only for pixel art, which this
  // game has none of.
  SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
  return made;
}

SDL_Texture* SdlTextureCache::Get(const engine::TextureInfo& texture) {
  // A null entry is found here too, so a picture that failed is neither decoded nor reported again
  // while its entry remains.
  if (auto it = textures_.find(texture.id); it != textures_.end()) {
    it->second.drawn = true;
    return it->second.texture.get();
  }
  SurfacePtr pixels = ahead_ ? ahead_->Take(texture.id) : nullptr;
  // Without a picture decoded ahead, the file is decoded here, during the draw.
  if (!pixels) pixels.reset(IMG_Load(texture.file.string().c_str()));
  TexturePtr made = Upload(pixels.get(), &texture);
  SDL_Texture* raw = made.get();
  textures_.emplace(texture.id, Entry{std::move(made), true});
  if (ahead_) ahead_->SetUploaded(texture.id, true);
  return raw;
}

void SdlTextureCache::UploadDecoded() {
  if (!ahead_) return;
  for (int id : ahead_->Waiting()) {
    SurfacePtr pixels = ahead_->Take(id);
    // An id that already has an entry keeps it, and the pixels just taken are freed.
    if (!pixels || textures_.count(id)) continue;
    TexturePtr made = Upload(pixels.get(), nullptr);
    // One that cannot be uploaded now is tried again, and reported, at its first draw.
    if (!made) continue;
    // Uploading is not drawing: the entry starts unmarked, so only a later Get protects it as
    // drawn.
    textures_.emplace(id, Entry{std::move(made), false});
    ahead_->SetUploaded(id, true);
  }
}

void SdlTextureCache::BeginFrame() {
  for (auto& kv : textures_) kv.second.drawn = false;
}

void SdlTextureCache::ReleaseNotDrawn() {
  if (!ahead_) return;
  std::erase_if(textures_, [this](const auto& kv) {
    // Releasing needs all three: not drawn in this frame, not named, and known as a scene's
    // picture. The upload record is cleared with the entry, and a later Get loads the picture
    // afresh.
    if (kv.second.drawn || ahead_->Named(kv.first) || !ahead_->OfAScene(kv.first)) return false;
    ahead_->SetUploaded(kv.first, false);
    return true;
  });
}

// Made on first use and kept outside textures_, so ReleaseNotDrawn never touches it. After a
// failure white_ stays null and the next call tries again.
SDL_Texture* SdlTextureCache::White() {
  if (!white_) {
    SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixel) return nullptr;
    SDL_FillRect(pixel.get(), nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
    white_.reset(SDL_CreateTextureFromSurface(renderer_, pixel.get()));
    if (white_) SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  }
  return white_.get();
}

}  // namespace platform
