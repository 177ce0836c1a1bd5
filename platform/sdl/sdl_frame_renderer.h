#pragma once
// Draws a frame's draw list with one SDL renderer, letterboxed into the renderer's output:
// the window and the offscreen surface share this code, so a screenshot shows what the
// window shows.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_letterbox.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_quad_batch.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_texture_cache.h"
#include "platform/sdl/soft_painter.h"

namespace platform {

class SdlFrameRenderer {
 public:
  // With `ahead`, the pictures of scenes being loaded are decoded into it in parallel and
  // uploaded before their first frame.
  explicit SdlFrameRenderer(SDL_Renderer* renderer,
                            std::shared_ptr<SdlDecodedPictures> ahead = nullptr);
  // Paints every frame into `surface` (ARGB8888) with the soft painter, on several
  // threads, instead of drawing with the renderer: for frames in memory.
  explicit SdlFrameRenderer(SDL_Surface* surface);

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
  // What a quad is drawn from: a texture of the renderer, or a picture for the painter.
  struct Picture {
    SDL_Texture* texture = nullptr;
    const PaintImage* image = nullptr;
    explicit operator bool() const { return texture || image; }
  };
  void DrawQuad(Picture picture, const SDL_Rect* source, engine::Vec2 origin,
                engine::Vec2 axisX, engine::Vec2 axisY, engine::Color color);
  // The item's picture, decoded once (painting only); null when it cannot be.
  const PaintImage* PaintedPicture(const engine::TextureInfo& texture);
  // Clips to the canvas and the item's window; false when nothing of the window shows.
  bool SetClip(const engine::DrawList& list, std::uint32_t clip, const SDL_Rect& canvas);
  void DrawItemQuad(const engine::DrawItem& item);
  void Record(Picture picture, const SDL_Rect* source, const SDL_FRect& dst, double angle,
              bool mirrored, SDL_Color tint);
  void DrawTextItem(const engine::DrawItem& item, const engine::DrawText& text);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  Letterbox box_;
  std::optional<SdlQuadBatch> batch_;  // none on the software renderer
  std::vector<DrawnQuad>* recorded_ = nullptr;
  // Painting: the target, the painter, its pictures by texture id, and the clip now.
  SDL_Surface* paintInto_ = nullptr;
  std::optional<SoftPainter> painter_;
  std::unordered_map<int, std::shared_ptr<const PaintImage>> painted_;
  std::shared_ptr<const PaintImage> white_;
  SDL_Rect clip_{};
  const engine::TextureInfo* picture_ = nullptr;  // the picture of the quad being drawn
};

}  // namespace platform
