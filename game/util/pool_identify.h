#pragma once
// The marker every pooled copy carries: it leads back to the pool that made the copy, so
// that a copy can be given back without knowing where it came from.

#include <memory>

#include "engine/scene/component.h"

namespace piecewise::Core::Pool {

class Pool;

class PoolIdentify : public engine::Component {
 public:
  // Weak: a pool destroyed while one of its copies lives elsewhere must not be reached.
  std::weak_ptr<Pool> pool;
};

}  // namespace piecewise::Core::Pool
