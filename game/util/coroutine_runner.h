#pragma once
// The shared host of routines started by code that has no component of its own. Made on
// first use as "===COROUTINE RUNNER===", kept across scene loads.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace Kestrum {

class CoroutineRunner : public engine::Component {
 public:
  static CoroutineRunner* Instance();
  engine::RoutineHandle Run(engine::Routine routine) { return StartRoutine(std::move(routine)); }

 private:
  static inline engine::Ref<CoroutineRunner> instance_;
};

}  // namespace Kestrum
