/*
 * Defines the shared journal and registers Recorder for use by scene files.
 */
#include "tests/engine/test_components.h"

namespace enginetest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

ENGINE_REGISTER_COMPONENT(Recorder)

}  // namespace enginetest
