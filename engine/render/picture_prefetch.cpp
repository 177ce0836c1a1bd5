#include "engine/render/picture_prefetch.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "engine/render/assets.h"

namespace engine {
namespace {

struct Decoders {
  std::mutex mutex;
  int next = 1;
  std::map<int, std::shared_ptr<const PicturePrefetch::Decoder>> byId;
};

Decoders& TheDecoders() {
  static Decoders decoders;
  return decoders;
}

// Sprite names have a folder ("levels/Join_01/piece_3") or an atlas ("ui:star"); other
// strings (object names, texts, paths of references) are passed over when they name no
// sprite.
bool MayNameSprite(const std::string& s) {
  return s.size() < 256 && s.find_first_of("/:") != std::string::npos;
}

void Collect(const Json& j, std::set<int>& seen, std::vector<Texture>& out) {
  if (j.is_object() || j.is_array()) {
    for (const Json& v : j) Collect(v, seen, out);
    return;
  }
  if (!j.is_string()) return;
  const std::string& name = j.get_ref<const std::string&>();
  if (!MayNameSprite(name)) return;
  std::string error;
  Sprite sprite = Assets::FindSprite(name, &error);
  const Texture& texture = sprite ? sprite.texture() : Texture{};
  if (texture && seen.insert(texture.info()->id).second) out.push_back(texture);
}

}  // namespace

int PicturePrefetch::AddDecoder(Decoder decoder) {
  Decoders& d = TheDecoders();
  std::lock_guard lock(d.mutex);
  const int id = d.next++;
  d.byId[id] = std::make_shared<const Decoder>(std::move(decoder));
  return id;
}

void PicturePrefetch::RemoveDecoder(int id) {
  // A call already running on a loading thread keeps its own copy of the decoder.
  Decoders& d = TheDecoders();
  std::lock_guard lock(d.mutex);
  d.byId.erase(id);
}

std::vector<Texture> PicturePrefetch::TexturesNamedIn(const Json& doc) {
  std::set<int> seen;
  std::vector<Texture> out;
  Collect(doc, seen, out);
  return out;
}

void PicturePrefetch::Announce(const Json& doc) {
  std::vector<std::shared_ptr<const Decoder>> decoders;
  {
    Decoders& d = TheDecoders();
    std::lock_guard lock(d.mutex);
    for (const auto& [id, decoder] : d.byId) decoders.push_back(decoder);
  }
  if (decoders.empty()) return;
  const std::vector<Texture> textures = TexturesNamedIn(doc);
  if (textures.empty()) return;
  for (const auto& decoder : decoders) (*decoder)(textures);
}

}  // namespace engine
