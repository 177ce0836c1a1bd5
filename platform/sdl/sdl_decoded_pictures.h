#pragma once
// Pictures decoded ahead of their first draw, waiting to be uploaded: a scene being loaded
// names its textures and they are decoded in parallel on worker threads, while the main
// thread goes on drawing. Pictures already on the GPU are not decoded again; decoded ones
// no scene asked for since are dropped at the next scene's announcement.

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/texture.h"
#include "platform/sdl/sdl_handles.h"

namespace platform {

class SdlDecodedPictures {
 public:
  SdlDecodedPictures();
  // Decodes those of `textures` not held yet, in parallel; returns when all are done. Any
  // thread.
  void Decode(const std::vector<engine::Texture>& textures);
  // The texture's decoded pixels, taken out; null when it was not decoded ahead.
  SurfacePtr Take(int textureId);
  // Every texture decoded and not taken yet.
  std::vector<int> Waiting();
  // Whether the texture is on the GPU (then it is not decoded ahead).
  void SetUploaded(int textureId, bool uploaded);
  // Whether the last scene announced names the texture.
  bool Named(int textureId);
  // Whether any scene announced so far named it (the game's screens kept across scene
  // loads draw pictures no scene names).
  bool OfAScene(int textureId);

 private:
  std::mutex mutex_;
  std::unordered_map<int, SurfacePtr> decoded_;
  std::unordered_set<int> uploaded_;
  std::unordered_set<int> named_;
  std::unordered_set<int> ofScenes_;
};

}  // namespace platform
