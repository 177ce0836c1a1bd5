/*
 * Translates rendering layers and masks between numbers, names and JSON. A name's position in
 * kNames is its layer number, so reordering that table changes which layer a saved name stands
 * for. The codec at the end builds on the single-layer functions to read and write whole masks,
 * and fails through the load context.
 */
#include "engine/scene/layer_mask.h"

#include <array>
#include <limits>

namespace engine {
namespace {

// Index = layer. Names are kept short and spelled the way files write them.
constexpr std::array<std::string_view, 6> kNames{"Default", "Background", "Pieces",
                                                 "Effects", "Shadows",    "UI"};

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  // An unnamed layer such as 7 gives the same empty result as an impossible one such as 40.
  if (layer < 0 || layer >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<std::size_t>(layer)];
}

std::string LayerMask::NamedLayersText() {
  std::string text;
  for (std::string_view name : kNames)
    text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  return text;
}

std::optional<int> LayerMask::LayerFromJson(const Json& j, std::string* why) {
  auto fail = [why](std::string what) -> std::optional<int> {
    if (why) *why = std::move(what);
    return std::nullopt;
  };
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    const int layer = NameToLayer(name);
    if (layer < 0)
      return fail("no rendering layer is called \"" + name + "\" (the named layers are " +
                  NamedLayersText() + "; the others go by their number, 0 to 31)");
    return layer;
  }
  if (j.is_number_integer()) {
    // Read as 64 bits so that the range check sees the full number: 4294967301 is refused rather
    // than cut down to 5.
    const auto n = j.get<std::int64_t>();
    if (n < 0 || n >= kLayerCount)
      return fail("there is no layer " + std::to_string(n) + "; layers go from 0 to 31");
    return static_cast<int>(n);
  }
  return fail("expected a layer name or a layer number from 0 to 31");
}

Json LayerMask::LayerToJson(int layer) {
  std::string_view name = LayerToName(layer);
  if (name.empty()) return layer;
  return std::string(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, which With ignores. "Pieces" and "UI" set bits 2 and 5, a value of
  // 36.
  for (std::string_view name : names) mask = mask.With(NameToLayer(name));
  return mask;
}

Json FieldCodec<LayerMask>::Save(const LayerMask& mask, const SaveContext&) {
  if (mask == LayerMask::Everything()) return "Everything";
  if (mask == LayerMask::Nothing()) return "Nothing";
  Json layers = Json::array();
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
    if (mask.Contains(layer)) layers.push_back(LayerMask::LayerToJson(layer));
  return layers;
}

bool FieldCodec<LayerMask>::Load(const Json& j, LayerMask& mask, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string word = j.get<std::string>();
    if (word == "Everything") return (mask = LayerMask::Everything(), true);
    if (word == "Nothing") return (mask = LayerMask::Nothing(), true);
    return ctx.Fail("expected \"Everything\", \"Nothing\", a list of layers or a number");
  }
  // Raw bits: 36 means layers 2 and 5. A negative number is not unsigned and falls through to the
  // failure below.
  if (j.is_number_unsigned()) {
    const auto bits = j.get<std::uint64_t>();
    if (bits > std::numeric_limits<std::uint32_t>::max())
      return ctx.Fail("a mask has 32 bits; " + std::to_string(bits) + " is too large");
    mask = LayerMask(static_cast<std::uint32_t>(bits));
    return true;
  }
  if (!j.is_array())
    return ctx.Fail("expected \"Everything\", \"Nothing\", a list of layers or a number");
  // Built apart from mask, which keeps its old value if an entry is refused. Repeats do no harm,
  // and an empty list gives the same mask as "Nothing".
  LayerMask read;
  const std::string base = ctx.pointer;
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string why;
    std::optional<int> layer = LayerMask::LayerFromJson(j[i], &why);
    if (!layer) {
      // Makes the context name the bad entry, with a path ending in /2 for the third.
      ctx.pointer = base + "/" + std::to_string(i);
      return ctx.Fail(why);
    }
    read = read.With(*layer);
  }
  mask = read;
  return true;
}

}  // namespace engine
