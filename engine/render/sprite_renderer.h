#pragma once
// Draws a sprite at its object's transform. Simple mode stretches the whole picture over
// `size` (world units), or draws it at its own size while no size is set; tiled
// mode repeats whole copies of it across `size` (world units), starting from the
// bottom-left corner, so a size of two widths shows exactly two copies; sliced mode
// stretches the middle of a sprite with borders to `size`. Renderers are drawn by
// sortingOrder, then farther first (larger z), then in scene order.

#include "engine/math.h"
#include "engine/render/affine.h"
#include "engine/render/named_enum_codec.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace engine {

class DrawList;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
  static constexpr std::array<std::pair<SpriteDrawMode, const char*>, 3> kTable{
      {{SpriteDrawMode::Simple, "simple"},
       {SpriteDrawMode::Sliced, "sliced"},
       {SpriteDrawMode::Tiled, "tiled"}}};
};
template <>
struct FieldCodec<SpriteDrawMode> : NamedEnumCodec<SpriteDrawMode> {};

class SpriteRenderer : public Component {
 public:
  template <class Self>
  static void Reflect(Fields<Self>& f) {
    f.Add("sprite", &Self::sprite)
        .Add("color", &Self::color)
        .Add("sortingOrder", &Self::sortingOrder)
        .Add("flipX", &Self::flipX)
        .Add("flipY", &Self::flipY)
        .Add("drawMode", &Self::drawMode)
        .Add("size", &Self::size);
  }

  Sprite sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  // Drawing size in world units in every mode; (0, 0) means the sprite's own.
  Vec2 size{0, 0};

  // The size drawn, in the object's local units.
  Vec2 DrawSize() const;
  // The drawn rectangle in local units, placed by the sprite's pivot.
  Rect LocalBounds() const;
  // The axis-aligned box around the drawn sprite in world units (empty without a sprite).
  Rect WorldBounds() const;

  // Appends this renderer's quads; `toCanvas` maps the object's local space to the canvas.
  void AppendTo(DrawList& out, const Affine2& toCanvas) const;
};

}  // namespace engine
