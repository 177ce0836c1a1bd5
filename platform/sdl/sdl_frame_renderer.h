#pragma once
// Draws a frame's draw list with one SDL renderer, letterboxed into the renderer's output:
// the window and the offscreen surface share this code, so a screenshot shows what the
// window shows.

#include <memory>
#include <optional>

#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_quad_batch.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace platform {

class SdlFrameRenderer {
 public:
  // With `ahead`, the pictures of scenes being loaded are decoded into it in parallel and
  // uploaded before their first frame.
  explicit SdlFrameRenderer(SDL_Renderer* renderer,
                            std::shared_ptr<SdlDecodedPictures> ahead = nullptr);

  // Clears the whole output to the background colour and draws the list over it.
  void Draw(const engine::DrawList& list, engine::Vec2 outputPixels);
  // The fit of the last frame drawn.
  const Letterbox& letterbox() const { return box_; }
  // Releases the textures the last frame did not draw (once a new scene shows).
  void ReleaseTexturesNotDrawn() { textures_.ReleaseNotDrawn(); }
  std::size_t texturesHeld() const { return textures_.size(); }
  // Draw calls spent on quads gathered in runs so far (none on the software renderer).
  int batchedDraws() const { return batch_ ? batch_->draws() : 0; }
  // Every quad drawn from now on is added to *into, until asked with null.
  void RecordQuads(std::vector<DrawnQuad>* into) { recorded_ = into; }

 private:
  void DrawQuad(SDL_Texture* texture, const SDL_Rect* source, engine::Vec2 origin,
                engine::Vec2 axisX, engine::Vec2 axisY, engine::Color color);
  // Clips to the canvas and the item's window; false when nothing of the window shows.
  bool SetClip(const engine::DrawList& list, std::uint32_t clip, const SDL_Rect& canvas);
  void DrawItemQuad(const engine::DrawItem& item);
  void Record(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst, double angle,
              bool mirrored, SDL_Color tint);
  void DrawTextItem(const engine::DrawItem& item, const engine::DrawText& text);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  Letterbox box_;
  std::optional<SdlQuadBatch> batch_;  // none on the software renderer
  std::vector<DrawnQuad>* recorded_ = nullptr;
  const engine::TextureInfo* picture_ = nullptr;  // the picture of the quad being drawn
};

}  // namespace platform
