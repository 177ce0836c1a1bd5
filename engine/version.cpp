/*
 * Returns the version the build defines, or "0.0.0" when it defines none.
 */
#include "engine/version.h"

#ifndef PIECEWISE_VERSION
#define PIECEWISE_VERSION "0.0.0"
#endif

namespace engine {
const char* AppVersion() { return PIECEWISE_VERSION; }
}  // namespace engine
