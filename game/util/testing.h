#pragma once
// A debug aid kept across scene loads: pressing G logs the short build number.

#include "engine/scene/component.h"

namespace piecewise {

class Testing : public engine::Component {
 public:
  static constexpr const char* kBuild = "1.0.1";
  void Awake() override;
  void Update() override;
};

}  // namespace piecewise
