#pragma once
// A level's scene as the builder makes it: the content of the scene file, or why none.

#include <string>

#include "engine/math.h"
#include "engine/scene/field_codec.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class World;
}  // namespace engine

namespace piecewise::levels {

struct LevelScene {
  engine::Json file;  // {"objects": [...]}
  std::string error;  // empty when made
  bool ok() const { return error.empty(); }
};

// A rect transform of `size` on the object, turning about `pivot`: how every user-interface
// piece of a level is laid out.
engine::RectTransform& Rect(engine::GameObject& o, engine::Vec2 size,
                            engine::Vec2 pivot = {0.5f, 0.5f});

// The root of a level laid out in world units: a world-space canvas spanning the play area
// (10.8 x 19.2), named after the level's controller, in the world's active scene.
engine::GameObject& LevelCanvas(engine::World& world, const std::string& name);

struct PieceArt;
// A picture that only shows (a board, a frame): `art`'s sprite at its solved place and size,
// taking no touch.
engine::Image& StillPicture(engine::World& world, engine::GameObject& parent, const std::string& name,
                            const PieceArt& art);

}  // namespace piecewise::levels
