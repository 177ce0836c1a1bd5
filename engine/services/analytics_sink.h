#pragma once
// Where the game's analytics events go: every event is appended as one JSON line to
// <profile>/analytics.jsonl and flushed at once, so that the events of a run survive the
// run (a kill loses at most the line being written), and the run's events are also kept in
// memory for the "analytics" part of the state dump.
//
// The sequence numbers go on from the last event in the file, so the log of a profile
// stays one ordered series across launches. A line left half-written by a kill is skipped
// when the log is read, and the next event starts on a fresh line. Opening the log reads
// only its end. When the upload's acknowledged number (analytics.sent) is ahead of the log,
// the log was deleted or replaced: that is logged, and the numbers go on after the
// acknowledged one, so that the new events are sent and never taken for old ones.
//
// Once the log passes kLogSizeBound, the events the collector has acknowledged are
// compacted away (the last line is always kept); events not yet sent are never dropped.
//
// A run without a profile folder keeps its events in memory only. A log that cannot be
// written is reported once; the events of the run are still kept in memory.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"
#include "engine/services/analytics_event.h"

namespace engine {

class AnalyticsSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // A game that logs an event per frame would otherwise grow the in-memory record forever;
  // the file keeps everything.
  static constexpr std::size_t kMaxKeptEvents = 4000;
  static constexpr std::uintmax_t kLogSizeBound = 4 * 1024 * 1024;

  // Empty profileDir: nothing is written.
  explicit AnalyticsSink(const std::filesystem::path& profileDir,
                         std::uintmax_t sizeBound = kLogSizeBound);
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // The running game's sink: a service of the runtime, made from the runtime's profile
  // folder on first use. Only with a runtime.
  static AnalyticsSink& Current();
  // The running game's sink if one has been made; never makes one.
  static AnalyticsSink* Existing();

  // Records the event and answers it as recorded (with its sequence number and time).
  AnalyticsEvent Record(std::string name, std::vector<AnalyticsParameter> parameters = {});

  // This run's events, oldest first, and how many of the oldest were let go.
  std::vector<AnalyticsEvent> Events() const;
  std::size_t Dropped() const;
  // The log file; empty when events are kept in memory only.
  const std::filesystem::path& file() const { return file_; }
  // True while every event so far has reached the file.
  bool durable() const;
  // {"file": path or null, "durable": bool, "events": [...], "dropped": n}; the events
  // without their wall-clock time (see ToDumpJson).
  Json ToJson() const;

  // Every event in a log, oldest first. Lines that are not events (a line cut short by a
  // kill, an edit by hand) are skipped; each is described in *problems with the file and
  // the line number.
  static std::vector<AnalyticsEvent> ReadLog(const std::filesystem::path& file,
                                             std::vector<std::string>* problems = nullptr);

 private:
  void OpenLog(const std::filesystem::path& profileDir);
  void Append(const AnalyticsEvent& event);
  void StopWriting(const std::string& why);
  // With the lock held.
  void CompactIfLarge();

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool writing_ = false;
  bool needsNewline_ = false;  // the file ends in a line cut short
  std::uintmax_t sizeBound_;
  std::uintmax_t logBytes_ = 0;
  std::uintmax_t compactAt_ = 0;
  std::uint64_t nextSequence_ = 1;
  std::deque<AnalyticsEvent> events_;
  std::size_t dropped_ = 0;
};

}  // namespace engine
