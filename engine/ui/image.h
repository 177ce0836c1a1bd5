#pragma once
// Draws a sprite in its rectangle: stretched (simple, optionally keeping the sprite's
// shape), nine-sliced by the sprite's borders, or tiled from the bottom-left corner. With no
// sprite at all it is a plain coloured rectangle; with a sprite a file named but that could
// not be found it draws nothing.

#include "engine/render/named_enum_codec.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled };

template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, const char*>, 3> kTable{
      {{ImageType::Simple, "simple"}, {ImageType::Sliced, "sliced"}, {ImageType::Tiled, "tiled"}}};
};
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {};

class Image : public Graphic {
 public:
  // Canvas units per world unit of a sprite: a sprite of 100 pixels per unit shows one
  // canvas unit per pixel.
  static constexpr float kReferencePixelsPerUnit = 100;

  template <class Self>
  static void Reflect(Fields<Self>& f) {
    Graphic::Reflect(f);
    f.Add("sprite", &Self::sprite)
        .Add("type", &Self::type)
        .Add("preserveAspect", &Self::preserveAspect)
        .Add("fillCenter", &Self::fillCenter);
  }

  Sprite sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;

  // The sprite's size in canvas units.
  Vec2 NativeSize() const;
  // Sizes the rect transform to the sprite's native size.
  void SetNativeSize();

  void Populate(DrawList& out, const Affine2& toCanvas, Rect rect, float alpha) const override;
};

}  // namespace engine
