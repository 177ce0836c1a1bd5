#pragma once
// An image file under content/sprites, named by its path there without the extension
// ("sandbox/checker"). Sprites cut rectangles out of a texture; raw images draw it whole.
// A Texture is a cheap shared handle; an empty one is "no texture".

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace engine {

struct TextureInfo {
  int id = 0;  // unique for the run: backends key their GPU copies on it
  std::string name;
  std::filesystem::path file;
  int width = 0;
  int height = 0;
};

class Texture {
 public:
  Texture() = default;
  explicit Texture(std::shared_ptr<const TextureInfo> info) : info_(std::move(info)) {}
  // The named texture, or none with the reason in *error.
  static Texture Find(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return info_ != nullptr; }
  bool operator==(const Texture& o) const { return info_ == o.info_; }
  const TextureInfo* info() const { return info_.get(); }
  const std::string& name() const;
  int width() const { return info_ ? info_->width : 0; }
  int height() const { return info_ ? info_->height : 0; }

 private:
  std::shared_ptr<const TextureInfo> info_;
};

// In files a texture is its name, or null for none. An unknown name is not fatal: the object is
// made without it and the load reports the file, the object and the field.
template <>
struct FieldCodec<Texture> {
  static Json Save(const Texture& v, const SaveContext&);
  static bool Load(const Json& j, Texture& v, LoadContext& ctx);
};

}  // namespace engine
