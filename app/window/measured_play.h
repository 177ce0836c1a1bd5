#pragma once
// A windowed run that measures itself instead of waiting for the player (PIECEWISE_MEASURE;
// see app/measure/measure_request.h): it plays frames as fast as the window draws them and
// prints what it was asked to measure.

#include "app/measure/measure_request.h"
#include "app/runner/run_status.h"

namespace engine {
class Display;
class Runtime;
}  // namespace engine

namespace piecewise {

RunStatus PlayMeasured(engine::Runtime& runtime, engine::Display& display,
                       const MeasureRequest& request);

}  // namespace piecewise
