#pragma once
// The one rule every kind's drag follows for where a held piece may go: it stays whole
// inside the play area (game/core/play_area.h), judged by everything the piece draws, not by
// its centre, so no part of it slides off the screen or under the screen's bars.

#include <optional>

#include "engine/math.h"
#include "engine/scene/game_object.h"

namespace piecewise {

// The box, in world units, around what the piece and its active children show (sprites and
// UI pictures, each seen through the masks above it inside the piece); none when nothing
// shows.
std::optional<engine::Rect> DrawnWorldBounds(const engine::GameObject& piece);

// Where the piece goes when a drag takes its position to `to` (world units): `to` itself,
// or the nearest point that keeps the whole piece inside the play area. A piece that draws
// nothing goes to `to`.
engine::Vec2 KeepInPlayArea(const engine::GameObject& piece, engine::Vec2 to);

}  // namespace piecewise
