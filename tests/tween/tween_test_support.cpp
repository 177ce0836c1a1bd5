/*
 * Registers Gauge in one source file, apart from the header.
 */
#include "tests/tween/tween_test_support.h"

namespace tweentest {

ENGINE_REGISTER_COMPONENT(Gauge)

}  // namespace tweentest
