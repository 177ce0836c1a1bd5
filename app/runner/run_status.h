#pragma once
// How a run ended: the process's exit code and, when something went wrong, one line that
// says what and where.

#include <string>

namespace piecewise {

inline constexpr int kExitOk = 0;
// The game could not start or could not write what it was asked to (boot scene refused,
// no content, an unwritable dump).
inline constexpr int kExitFailure = 1;
// The command line or the script is wrong (malformed step, unknown object, unknown option).
inline constexpr int kExitUsage = 2;

struct RunStatus {
  int exitCode = kExitOk;
  std::string message;

  bool ok() const { return exitCode == kExitOk; }
  static RunStatus Ok() { return {}; }
  static RunStatus Failure(std::string message) { return {kExitFailure, std::move(message)}; }
  static RunStatus Usage(std::string message) { return {kExitUsage, std::move(message)}; }
};

}  // namespace piecewise
