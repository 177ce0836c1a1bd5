/*
 * Renders texts with SDL_ttf and keeps the results by everything that affects their look. Get
 * returns a stored result, or renders one through FontAt, which keeps the opened fonts in the same
 * manner. The pointers handed out belong to the cache and last until EndFrame erases their entry,
 * so draw with them before that call.
 */
#include "platform/sdl/sdl_text_cache.h"

#include <algorithm>

#include "engine/log.h"

namespace platform {
namespace {

int WrappedAlign(engine::TextAnchor a) {
  float x = engine::AnchorFraction(a).x;
  return x < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
         : x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                     : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// A font that fails to open is stored as null, so the file is tried, and the warning logged, once
// per key. The outline is a setting of the TTF_Font itself, which is why each outline width gets
// its own opened font.
TTF_Font* SdlTextCache::FontAt(const engine::FontInfo& font, int pixelSize, int outline) {
  std::string key =
      font.file.string() + "|" + std::to_string(pixelSize) + "|" + std::to_string(outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  FontPtr opened;
  if (ttf_.ok()) opened.reset(TTF_OpenFont(font.file.string().c_str(), pixelSize));
  if (!opened) {
    engine::Log::Warning("cannot open font " + font.file.string() + ": " + TTF_GetError());
  } else if (outline > 0) {
    TTF_SetFontOutline(opened.get(), outline);
  }
  TTF_Font* raw = opened.get();
  fonts_.emplace(std::move(key), std::move(opened));
  return raw;
}

SdlTextCache::Rendered SdlTextCache::Get(const Request& r) {
  if (!r.font || !r.text || r.text->empty()) return {};
  // Clamped before the key is built, so sizes 0 and 1 share one entry.
  int size = std::clamp(r.pixelSize, 1, 1000);
  // The text comes last, so a bar inside it cannot be mistaken for a separator before another
  // field.
  std::string key = r.font->file.string() + "|" + std::to_string(size) + "|" +
                    std::to_string(r.outline) + "|" + std::to_string(r.wrapWidth) + "|" +
                    std::to_string(static_cast<int>(r.alignment)) + "|" + *r.text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = true;
    return {it->second.texture.get(), it->second.image.get(), it->second.width,
            it->second.height};
  }
  Entry entry;
  if (TTF_Font* font = FontAt(*r.font, size, r.outline)) {
    // Alignment is also state of the font, but it is not in the font's key, so it has to be set
    // again before each rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(r.alignment));
    SDL_Color white{255, 255, 255, 255};
    SurfacePtr glyphs(r.wrapWidth > 0
                          ? TTF_RenderUTF8_Blended_Wrapped(font, r.text->c_str(), white,
                                                           static_cast<Uint32>(r.wrapWidth))
                          : TTF_RenderUTF8_Blended(font, r.text->c_str(), white));
    if (glyphs) {
      entry.width = glyphs->w;
      entry.height = glyphs->h;
      if (painted_) {
        entry.image = ToPaintImage(glyphs.get());
      } else {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, glyphs.get()));
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
      }
    }
  }
  Rendered out{entry.texture.get(), entry.image.get(), entry.width, entry.height};
  // Failures are stored as well, as empty entries, and are not retried while the text keeps being
  // requested.
  texts_.emplace(std::move(key), std::move(entry));
  return out;
}

void SdlTextCache::EndFrame() {
  // New and requested entries carry the mark, so a text survives this call and is dropped at the
  // next one unless requested in between.
  std::erase_if(texts_, [](const auto& kv) { return !kv.second.used; });
  for (auto& kv : texts_) kv.second.used = false;
}

}  // namespace platform
