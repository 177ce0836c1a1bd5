/*
 * Turns a label into a draw request, with the default font standing in only when none was named.
 */
#include "engine/ui/text.h"

#include "engine/render/draw_list.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text)

void Text::Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const {
  if (text.empty() || font.missing() || fontSize <= 0) return;
  Font use = font ? font : Font::Find(kDefaultFont);
  if (!use) return;
  // The length of a unit vertical vector after the transform scales glyphs and outline alike: size
  // 32 at scale 1.5 becomes 48.
  float scale = toCanvas.ApplyVector({0, 1}).Length();
  DrawText t;
  t.text = text;
  t.font = use.info();
  t.pixelSize = static_cast<float>(fontSize) * scale;
  t.alignment = alignment;
  t.outlineColor = Tinted(outlineColor, alpha);
  t.outlineWidth = outlineWidth * scale;
  out.AddText(std::move(t), toCanvas, rect, Tinted(color, alpha));
}

}  // namespace engine
