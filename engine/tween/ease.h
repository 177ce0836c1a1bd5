#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) becomes the share of
// the way from the start value to the end value. Authored fields hold them by name.

#include <optional>
#include <string_view>

#include "engine/scene/field_codec.h"

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// How far the Back eases pull back before they start and overshoot before they settle.
inline constexpr double kBackOvershoot = 1.70158;

// The eased share for progress t. Progress is clamped to [0, 1]; the ends map exactly to 0
// and 1 so that a finished tween lands on its end value. Back and Elastic leave [0, 1]
// in between.
float EaseValue(Ease ease, float t);

// The enumerator's own spelling: "OutBounce".
std::string_view EaseName(Ease ease);
// The ease of that spelling (case matters), or none.
std::optional<Ease> EaseFromName(std::string_view name);

// In files an ease is its name. An unknown name does not refuse the file: the load warns
// where it was and the field keeps the default ease.
template <>
struct FieldCodec<Ease> {
  static Json Save(const Ease& ease, const SaveContext&);
  static bool Load(const Json& j, Ease& ease, LoadContext& ctx);
};

}  // namespace engine
