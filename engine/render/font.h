#pragma once
// A font file under content/fonts, named by its file name without the extension
// ("ComicNeue-Bold" is content/fonts/ComicNeue-Bold.otf or .ttf). The drawing backend opens
// the file at whatever pixel sizes texts ask for. A Font is a cheap shared handle; a
// missing one remembers the name a file asked for (its text draws nothing).

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/field_codec.h"

namespace engine {

struct FontInfo {
  std::string name;
  std::filesystem::path file;
};

class Font {
 public:
  Font() = default;
  explicit Font(std::shared_ptr<const FontInfo> info) : info_(std::move(info)) {}
  static Font Missing(std::string name);
  static Font Find(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return info_ != nullptr; }
  bool missing() const { return !info_ && !missingName_.empty(); }
  bool operator==(const Font& o) const {
    return info_ == o.info_ && missingName_ == o.missingName_;
  }
  const std::string& name() const;
  const FontInfo* info() const { return info_.get(); }

 private:
  std::shared_ptr<const FontInfo> info_;
  std::string missingName_;
};

// In files a font is its name, or null for none. An unknown name is not fatal: the object is
// made without it and the load reports the file, the object and the field.
template <>
struct FieldCodec<Font> {
  static Json Save(const Font& v, const SaveContext&);
  static bool Load(const Json& j, Font& v, LoadContext& ctx);
};

}  // namespace engine
