#pragma once
// The debug log: lines go to the terminal and are kept for the state dump.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Thread-safe copy of every line kept so far.
  static std::vector<LogLine> Lines();
  static void Clear();
  // Lines at or above this level are echoed to stderr (default Info).
  static void SetEchoLevel(LogLevel level);
  static void SetEcho(bool on);
  // The kept history is capped so that a long session cannot grow without bound.
  static constexpr std::size_t kMaxKeptLines = 5000;
};

}  // namespace engine
