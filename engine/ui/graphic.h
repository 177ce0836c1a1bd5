#pragma once
// The base of everything a canvas draws inside a rect transform: a colour (its alpha
// multiplied by the canvas groups above) and whether it catches touches.

#include "engine/math.h"
#include "engine/render/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class DrawList;
class RectTransform;

class Graphic : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("color", &Self::color).Add("raycastTarget", &Self::raycastTarget);
  }

  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  // A multiplier on the drawn alpha that is not the colour (a toggle's checkmark fades
  // with it), 1 unless set.
  float fadeAlpha() const { return fadeAlpha_; }
  void SetFadeAlpha(float a) { fadeAlpha_ = a; }
  // Appends the graphic's drawing: `toCanvas` maps the object's local units to canvas
  // pixels, `rect` is its rectangle in those units, `alpha` the canvas groups' product.
  virtual void Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const = 0;

 protected:
  Color Tinted(Color c, float alpha) const { return {c.r, c.g, c.b, c.a * alpha}; }

 private:
  float fadeAlpha_ = 1;
};

}  // namespace engine
