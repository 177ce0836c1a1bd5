#pragma once
// The pictures a scene being loaded will draw, told to the drawing backend while the scene
// is still being read, so that it can decode them ahead (in parallel, off the main thread)
// and the scene's first frame only uploads them. A backend that draws nothing adds no
// decoder and the names go nowhere.

#include <functional>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/field_codec.h"

namespace engine {

class PicturePrefetch {
 public:
  // Given a scene's textures; may run on any thread, and returns once they are decoded.
  using Decoder = std::function<void(const std::vector<Texture>&)>;
  static int AddDecoder(Decoder decoder);
  // After this returns the decoder is not called again.
  static void RemoveDecoder(int id);

  // The textures of the sprites a scene file names, each once, in the order named.
  static std::vector<Texture> TexturesNamedIn(const Json& doc);
  // Hands the scene's textures to every decoder; nothing to do without one.
  static void Announce(const Json& doc);
};

}  // namespace engine
