#pragma once
// Simple movement of an object: a drift by direction and speed, a set rotation, a turn
// towards a target.

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"

namespace piecewise {

class MoveController : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>& f) {
    f.Add("speed", &Self::speed);
  }

  void LoadSpeed(float _speed) { speed = _speed; }
  // By direction x frame time x speed.
  virtual void Move(engine::Vec3 direction);
  // Local Euler angles in degrees; objects here turn about z only.
  virtual void Rotate(engine::Vec3 direction);
  // The up axis points from this object to the target.
  virtual void LookAt(const engine::GameObject& target);

  float speed = 0;
};

}  // namespace piecewise
