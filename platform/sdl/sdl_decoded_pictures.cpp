/*
 * Decodes a scene's pictures on several threads and holds the surfaces until they are taken for
 * upload. Decode notes the named textures and picks the missing ones under the mutex, decodes with
 * the mutex released so that other calls are not held up, then locks again to store the results.
 * Take hands a surface over, and SetUploaded keeps later Decode calls from repeating the work.
 */
#include "platform/sdl/sdl_decoded_pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace platform {

SdlDecodedPictures::SdlDecodedPictures() {
  // SDL_image sets its PNG decoder up on first use; not from several threads at once.
  IMG_Init(IMG_INIT_PNG);
}

void SdlDecodedPictures::Decode(const std::vector<engine::Texture>& textures) {
  std::vector<const engine::TextureInfo*> wanted;
  {
    std::lock_guard lock(mutex_);
    named_.clear();
    for (const engine::Texture& t : textures) named_.insert(t.info()->id);
    ofScenes_.insert(named_.begin(), named_.end());
    // Has to follow the refilling of named_, or pictures the new scene needs would be dropped as
    // well.
    std::erase_if(decoded_, [&](const auto& kv) { return !named_.count(kv.first); });
    for (const engine::Texture& t : textures)
      if (!uploaded_.count(t.info()->id) && !decoded_.count(t.info()->id))
        wanted.push_back(t.info());
  }
  if (wanted.empty()) return;
  std::vector<SurfacePtr> made(wanted.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each index is handed out once by the atomic counter and each picture has its own slot in
    // made, so no lock is needed. A slow picture holds up just the thread that took it.
    for (std::size_t i = next++; i < wanted.size(); i = next++)
      made[i].reset(IMG_Load(wanted[i]->file.string().c_str()));
  };
  // The core count may be reported as 0, hence the minimum of 1.
  const std::size_t threads =
      std::min<std::size_t>(wanted.size(), std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> workers;
  // Counts from 1 because the calling thread works too: 3 pictures on 8 cores start 2 workers.
  for (std::size_t i = 1; i < threads; ++i) workers.push_back(std::async(std::launch::async, work));
  work();
  for (auto& w : workers) w.get();
  // The uploaded set is checked again below, since a texture may have reached the GPU while the
  // mutex was free.
  std::lock_guard lock(mutex_);
  // A picture that fails to decode is left to the first draw, which reports it.
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (made[i] && !uploaded_.count(wanted[i]->id)) decoded_[wanted[i]->id] = std::move(made[i]);
}

SurfacePtr SdlDecodedPictures::Take(int textureId) {
  std::lock_guard lock(mutex_);
  auto it = decoded_.find(textureId);
  if (it == decoded_.end()) return nullptr;
  SurfacePtr surface = std::move(it->second);
  // The caller now owns the surface; a second Take for the same texture returns null unless it is
  // decoded again.
  decoded_.erase(it);
  return surface;
}

std::vector<int> SdlDecodedPictures::Waiting() {
  std::lock_guard lock(mutex_);
  std::vector<int> ids;
  for (const auto& kv : decoded_) ids.push_back(kv.first);
  return ids;
}

void SdlDecodedPictures::SetUploaded(int textureId, bool uploaded) {
  std::lock_guard lock(mutex_);
  if (uploaded)
    uploaded_.insert(textureId);
  else
    uploaded_.erase(textureId);
}

bool SdlDecodedPictures::OfAScene(int textureId) {
  std::lock_guard lock(mutex_);
  return ofScenes_.count(textureId) != 0;
}

bool SdlDecodedPictures::Named(int textureId) {
  std::lock_guard lock(mutex_);
  return named_.count(textureId) != 0;
}

}  // namespace platform
