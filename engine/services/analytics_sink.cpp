/*
 * Numbers each analytics event, appends it to the profile's log as one JSON line and keeps the
 * latest ones in memory for state dumps. Current makes the sink on first use; its constructor
 * opens the log, which settles the next number and compacts a large file before the stream is
 * opened. Record then numbers, writes and keeps the event under mutex_, so the lines stand in the
 * order of their numbers. When the log cannot be written, recording goes on in memory.
 */
#include "engine/services/analytics_sink.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "engine/dump_sections.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/analytics_log.h"
#include "engine/services/analytics_uploader.h"
#include "engine/time/time.h"

namespace engine {
namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(Time::Now().time_since_epoch()).count();
}

// A missing or empty file counts as ending in a newline, because it has no cut line to close off.
bool EndsInNewline(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

// Asking Existing rather than Current keeps a state dump from creating a sink, and with it a log,
// as a side effect.
[[maybe_unused]] const bool kDumpSectionAdded = DumpSections::AddIfMissing("analytics", [] {
  if (AnalyticsSink* sink = AnalyticsSink::Existing()) return sink->ToJson();
  return Json{{"file", nullptr}, {"durable", false}, {"events", Json::array()}, {"dropped", 0}};
});

}  // namespace

// An empty profileDir opens no log, so file_ stays empty and the dump shows null for it.
AnalyticsSink::AnalyticsSink(const std::filesystem::path& profileDir, std::uintmax_t sizeBound)
    : sizeBound_(sizeBound), compactAt_(sizeBound) {
  if (!profileDir.empty()) OpenLog(profileDir);
}

AnalyticsSink& AnalyticsSink::Current() {
  Runtime& runtime = Runtime::Current();
  if (AnalyticsSink* sink = runtime.service<AnalyticsSink>()) return *sink;
  auto made = std::make_shared<AnalyticsSink>(runtime.options().profileDir);
  AnalyticsSink& sink = *made;
  runtime.SetService<AnalyticsSink>(std::move(made));
  return sink;
}

AnalyticsSink* AnalyticsSink::Existing() {
  return Runtime::HasCurrent() ? Runtime::Current().service<AnalyticsSink>() : nullptr;
}

void AnalyticsSink::OpenLog(const std::filesystem::path& profileDir) {
  file_ = profileDir / kFileName;
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  std::vector<std::string> problems;
  const std::uint64_t last = analytics_log::LastSequence(file_, &problems).value_or(0);
  for (const std::string& problem : problems) Log::Warning(problem);
  const std::uint64_t sent = AnalyticsUploader::ReadSent(file_);
  if (sent > last)
    Log::Warning("Analytics: " + file_.string() + " ends at event " + std::to_string(last) +
                 " but the collector has acknowledged events up to " + std::to_string(sent) +
                 ": the log was deleted or replaced; new events are numbered from " +
                 std::to_string(sent + 1) + " and sent");
  // Taking the larger number keeps new events above those already acknowledged. With an emptied
  // log (last 0) and sent at 40, numbering goes on at 41; starting again at 1 would put new events
  // among those compaction may drop.
  nextSequence_ = std::max(last, sent) + 1;
  std::lock_guard lock(mutex_);
  logBytes_ = std::filesystem::file_size(file_, ec);
  if (ec) logBytes_ = 0;
  // Compaction replaces the file, so it has to come before the check of its last byte and before
  // the stream is opened.
  CompactIfLarge();
  needsNewline_ = !EndsInNewline(file_);
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_) {
    StopWriting("cannot open it for writing");
    return;
  }
  writing_ = true;
}

// Runs with mutex_ held by the caller. DropUpTo renames a new file over the log, so an open stream
// is closed first and then opened on the new file. With a bound of 8 MB, a log left at 10 MB is
// next compacted at 14 MB, and one cut to 1 MB at 8 MB.
void AnalyticsSink::CompactIfLarge() {
  if (logBytes_ < compactAt_) return;
  const bool wasOpen = out_.is_open();
  if (wasOpen) out_.close();
  std::string error;
  if (!analytics_log::DropUpTo(file_, AnalyticsUploader::ReadSent(file_), &error))
    Log::Warning("Analytics: " + file_.string() +
                 ": the sent events could not be compacted away (" + error +
                 "); the log keeps them");
  std::error_code ec;
  logBytes_ = std::filesystem::file_size(file_, ec);
  if (ec) logBytes_ = 0;
  // A log of unsent events is not copied again until it has grown by another bound.
  compactAt_ = std::max(sizeBound_, logBytes_ + sizeBound_ / 2);
  if (wasOpen) {
    out_.open(file_, std::ios::binary | std::ios::app);
    if (!out_) StopWriting("cannot open it again after compacting it");
  }
}

AnalyticsEvent AnalyticsSink::Record(std::string name, std::vector<AnalyticsParameter> parameters) {
  std::lock_guard lock(mutex_);
  AnalyticsEvent event{nextSequence_++, NowMs(), Time::frameCount(), std::move(name),
                       std::move(parameters)};
  if (writing_) Append(event);
  events_.push_back(event);
  if (events_.size() > kMaxKeptEvents) {
    events_.pop_front();
    ++dropped_;
  }
  return event;
}

void AnalyticsSink::Append(const AnalyticsEvent& event) {
  // The qualifier is needed because the member ToJson, which builds the dump, hides the free
  // function here.
  const std::string line = engine::ToJson(event).dump();
  // Closes off a line that an earlier run left cut short, so that this event does not become part
  // of it.
  if (needsNewline_) {
    out_ << '\n';
    ++logBytes_;
  }
  needsNewline_ = false;
  out_ << line << '\n';
  // The stream buffers, so a failed write may show in out_ only after this flush.
  out_.flush();
  logBytes_ += line.size() + 1;
  if (!out_) {
    StopWriting("a write failed");
    return;
  }
  CompactIfLarge();
}

void AnalyticsSink::StopWriting(const std::string& why) {
  writing_ = false;
  Log::Error("Analytics: " + file_.string() + ": " + why +
             "; the events of this run are kept in memory only");
}

std::vector<AnalyticsEvent> AnalyticsSink::Events() const {
  // The copy lets the caller walk the events without the lock while Record adds more.
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.end()};
}

std::size_t AnalyticsSink::Dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

bool AnalyticsSink::durable() const {
  std::lock_guard lock(mutex_);
  return writing_;
}

Json AnalyticsSink::ToJson() const {
  std::lock_guard lock(mutex_);
  Json events = Json::array();
  for (const AnalyticsEvent& e : events_) events.push_back(ToDumpJson(e));
  return Json{{"file", file_.empty() ? Json(nullptr) : Json(file_.string())},
              {"durable", writing_},
              {"events", std::move(events)},
              {"dropped", dropped_}};
}

std::vector<AnalyticsEvent> AnalyticsSink::ReadLog(const std::filesystem::path& file,
                                                   std::vector<std::string>* problems) {
  std::vector<AnalyticsEvent> events;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // Blank lines are skipped but still counted, so the reported numbers match the lines of the
    // file.
    if (line.empty()) continue;
    std::string why;
    JsonFault fault;
    std::optional<Json> j = ReadJsonText<Json>(line, &fault);
    if (!j) why = "not JSON (column " + std::to_string(fault.column) + ": " + fault.what + ")";
    std::optional<AnalyticsEvent> event = j ? AnalyticsEventFromJson(*j, &why) : std::nullopt;
    if (event) {
      events.push_back(std::move(*event));
    } else if (problems) {
      problems->push_back("Analytics: " + file.string() + " line " + std::to_string(number) + ": " +
                          (why.empty() ? "not JSON" : why) + "; skipped");
    }
  }
  return events;
}

}  // namespace engine
