#pragma once
// A label: its text in a font at a size in canvas units, wrapped to the width of its
// rectangle and placed by its alignment, optionally with an outline. Without a font it uses
// the default font; with a font a file named but that could not be found it draws nothing.

#include <string>

#include "engine/render/font.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  static constexpr const char* kDefaultFont = "DejaVuSans";

  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Graphic::Reflect(f);
    f.Add("text", &Self::text)
        .Add("font", &Self::font)
        .Add("fontSize", &Self::fontSize)
        .Add("alignment", &Self::alignment)
        .Add("outlineColor", &Self::outlineColor)
        .Add("outlineWidth", &Self::outlineWidth);
  }

  std::string text;
  Font font;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0 for none

  void Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const override;
};

}  // namespace engine
