#pragma once
// Per-axis switches shown with the vector reflection tweens. The tweens themselves do not
// consult them. In files: a list of N booleans, [true, false, true].

#include <array>
#include <string>

#include "engine/scene/field_codec.h"

namespace piecewise {

template <std::size_t N>
struct AxisToggle {
  std::array<bool, N> axes{};
  bool operator==(const AxisToggle&) const = default;
};

}  // namespace piecewise

namespace engine {

template <std::size_t N>
struct FieldCodec<piecewise::AxisToggle<N>> {
  static Json Save(const piecewise::AxisToggle<N>& t, const SaveContext&) {
    Json out = Json::array();
    for (bool on : t.axes) out.push_back(on);
    return out;
  }
  static bool Load(const Json& j, piecewise::AxisToggle<N>& t, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N)
      return ctx.Fail("expected a list of " + std::to_string(N) + " booleans");
    piecewise::AxisToggle<N> read;
    for (std::size_t i = 0; i < N; ++i) {
      if (!j[i].is_boolean())
        return ctx.Fail("expected true or false at index " + std::to_string(i));
      read.axes[i] = j[i].get<bool>();
    }
    t = read;
    return true;
  }
};

}  // namespace engine
