#pragma once
// One frame's drawing, in the order it is to be drawn: textured or solid quads and texts,
// in pixels of the reference canvas (origin at the bottom-left, y up). The engine builds it;
// a backend draws it and knows nothing of objects or components.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/affine.h"
#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/render/texture.h"

namespace engine {

enum class DrawKind : std::uint8_t { Quad, Text };

// A parallelogram: the source rectangle's bottom-left corner lands on `origin`, its right
// edge at origin + axisX and its top edge at origin + axisY. Mirrored images simply have
// mirrored axes.
struct DrawItem {
  DrawKind kind = DrawKind::Quad;
  const TextureInfo* texture = nullptr;  // none: a solid colour
  Rect source;                           // texture pixels, x/y from the top-left
  Vec2 origin, axisX, axisY;
  Color color;
  std::uint32_t text = 0;  // index into DrawList::texts for a Text item
  std::uint32_t clip = 0;  // 0: unclipped; otherwise shown only inside DrawList::clips[clip - 1]
};

// A text laid out by the backend inside its item's parallelogram.
struct DrawText {
  std::string text;
  const FontInfo* font = nullptr;
  float pixelSize = 0;  // canvas pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // canvas pixels; 0 draws no outline
};

class DrawList {
 public:
  Vec2 canvasSize{1080, 1920};
  Color background{0, 0, 0, 1};
  std::vector<DrawItem> items;
  std::vector<DrawText> texts;
  // Upright windows in canvas pixels that clipped items are drawn through. An empty one
  // (no width or height) hides its items.
  std::vector<Rect> clips;

  void Clear();
  // A new window; the answer is the `clip` value of the items to be shown through it.
  std::uint32_t AddClip(Rect canvasRect);
  // Sets the window of every item from `firstItem` on.
  void ClipFrom(std::size_t firstItem, std::uint32_t clip);
  // `local` is mapped through `toCanvas`.
  void AddQuad(const TextureInfo* texture, Rect source, const Affine2& toCanvas, Rect local,
               Color color);
  void AddSolid(const Affine2& toCanvas, Rect local, Color color) {
    AddQuad(nullptr, {}, toCanvas, local, color);
  }
  // The texture's `source` repeated over `local`, which shows the texture coordinates
  // uvMin..uvMax (1 is one whole copy; they may run past 1 or below 0, and a range
  // running backwards mirrors). Only copies that can show on the canvas are cut; beyond
  // kMaxRepeats of those the rest are left out, and the first drawing that loses pieces so
  // is logged, later ones are not (it would repeat every frame).
  void AddRepeated(const TextureInfo* texture, Rect source, const Affine2& toCanvas, Rect local,
                   Vec2 uvMin, Vec2 uvMax, Color color);
  // Nine-slice: the corners keep their size (`border` in local units, shrunk to fit), the
  // edges stretch one way and the centre both.
  struct Slices {
    float left = 0, bottom = 0, right = 0, top = 0;  // in source pixels
    float scale = 1;                                 // local units per source pixel
  };
  void AddSliced(const TextureInfo* texture, Rect source, Slices slices, const Affine2& toCanvas,
                 Rect local, Color color, bool fillCenter = true);
  void AddText(DrawText text, const Affine2& toCanvas, Rect local, Color color);

  static constexpr int kMaxRepeats = 4096;

 private:
  void NoteRepeatCap(const TextureInfo* texture, double needed);
  bool repeatCapLogged_ = false;
};

}  // namespace engine
