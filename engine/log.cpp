/*
 * Echoes lines to stderr and keeps a bounded history, all in one process-wide state whose mutex
 * each call takes, so a line is printed and stored as one step.
 */
#include "engine/log.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::deque<LogLine> lines;
  LogLevel echoLevel = LogLevel::Info;
  bool echo = true;
};

// Built on first use, so code that runs during static initialisation can already log.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The echo settings hold back only the terminal; the line is still kept below.
  if (s.echo && level >= s.echoLevel) {
    // A string_view need not end in a null, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
  }
  s.lines.push_back({level, std::string(text)});
  if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
}

std::vector<LogLine> Log::Lines() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

void Log::Clear() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
}

void Log::SetEchoLevel(LogLevel level) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echoLevel = level;
}

void Log::SetEcho(bool on) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = on;
}

}  // namespace engine
