#pragma once
// Holds the atlas of user-interface sprites chosen for the game.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class AssetsManager : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("SourceUI", &Self::SourceUI);
  }

  // The atlas, by its asset name.
  std::string SourceUI;
};

}  // namespace piecewise
