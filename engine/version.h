#pragma once
// The application's version string, from the build.

namespace engine {
const char* AppVersion();
}  // namespace engine
