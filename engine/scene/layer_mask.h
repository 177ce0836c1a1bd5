#pragma once
// Rendering layers. Every object is on one of 32 layers (0, "Default", unless it says
// otherwise), and a camera draws only the objects whose layer is in its culling mask. The
// first layers have fixed names:
//
//   0 "Default"   1 "Background"   2 "Pieces"   3 "Effects"   4 "Shadows"   5 "UI"
//
// The others (6 to 31) have no name and are known by their number. In files a layer is its
// name or its number ("layer": "UI", "layer": 7); a culling mask is "Everything",
// "Nothing", a list of layers (["Default", "Pieces", 7]) or the bits as a whole number.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/field_codec.h"

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kDefaultLayer = 0;

  // The layer of that name (the exact spelling), or -1.
  static int NameToLayer(std::string_view name);
  // The layer's name: empty for a layer without one and for a number outside 0..31.
  static std::string_view LayerToName(int layer);
  static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  // The named layers, for messages: "Default", "Background", ...
  static std::string NamedLayersText();

  // A layer written in a file: a name or a number of 0..31. None, with the reason in
  // *why, for anything else.
  static std::optional<int> LayerFromJson(const Json& j, std::string* why);
  // The name when the layer has one, else the number.
  static Json LayerToJson(int layer);

  static constexpr LayerMask Everything() { return LayerMask(~std::uint32_t{0}); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  // The mask of the named layers; a name that is no layer adds nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr LayerMask() = default;  // no layer
  constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

  constexpr bool Contains(int layer) const {
    return IsLayer(layer) && (value & (std::uint32_t{1} << layer)) != 0;
  }
  constexpr LayerMask With(int layer) const {
    return IsLayer(layer) ? LayerMask(value | (std::uint32_t{1} << layer)) : *this;
  }
  constexpr LayerMask Without(int layer) const {
    return IsLayer(layer) ? LayerMask(value & ~(std::uint32_t{1} << layer)) : *this;
  }
  constexpr bool operator==(const LayerMask&) const = default;

  std::uint32_t value = 0;
};

template <>
struct FieldCodec<LayerMask> {
  static Json Save(const LayerMask& mask, const SaveContext&);
  static bool Load(const Json& j, LayerMask& mask, LoadContext& ctx);
};

}  // namespace engine
