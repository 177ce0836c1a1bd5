#pragma once
// Texts rendered by SDL_ttf on one renderer, kept while they are in use: a label that does
// not change is rendered once, not every frame. Glyphs are white; the caller colours them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/soft_painter.h"

namespace platform {

class SdlTextCache {
 public:
  // With `painted`, texts are kept as pictures for the soft painter instead of textures.
  explicit SdlTextCache(SDL_Renderer* renderer, bool painted = false)
      : renderer_(renderer), painted_(painted) {}

  struct Rendered {
    SDL_Texture* texture = nullptr;
    const PaintImage* image = nullptr;  // instead of the texture, when painted
    int width = 0;
    int height = 0;
  };
  struct Request {
    const engine::FontInfo* font = nullptr;
    int pixelSize = 0;
    int outline = 0;    // pixels; the outline alone, to be drawn under the glyphs
    int wrapWidth = 0;  // pixels; 0 for a single line
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    const std::string* text = nullptr;
  };
  // Nothing (texture null) when the font cannot be opened or the text renders empty.
  Rendered Get(const Request& request);
  // Drops texts not used since the previous call (once per frame).
  void EndFrame();

 private:
  TTF_Font* FontAt(const engine::FontInfo& font, int pixelSize, int outline);
  struct Entry {
    TexturePtr texture;
    std::shared_ptr<const PaintImage> image;
    int width = 0;
    int height = 0;
    bool used = true;
  };
  SDL_Renderer* renderer_;
  bool painted_;
  TtfLibrary ttf_;
  std::map<std::string, FontPtr> fonts_;  // by file, size and outline; null when unusable
  std::unordered_map<std::string, Entry> texts_;
};

}  // namespace platform
