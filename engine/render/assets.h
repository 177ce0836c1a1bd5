#pragma once
// The cache of image and font assets of the run, keyed by file. Lookups read file headers
// and atlas descriptions only; pixels are left to the drawing backend. Safe to call from
// any thread.

#include <string>

#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace engine {

class Assets {
 public:
  static Texture FindTexture(const std::string& name, std::string* error);
  static Sprite FindSprite(const std::string& name, std::string* error);
  static SpriteAtlas FindAtlas(const std::string& name, std::string* error);
  static Font FindFont(const std::string& name, std::string* error);
  // Forgets everything (tests that change the content root; handles already given out
  // stay valid).
  static void Clear();
};

}  // namespace engine
