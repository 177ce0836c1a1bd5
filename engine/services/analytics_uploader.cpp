/*
 * Runs one worker thread that reads the log past the acknowledged number, posts what it finds as
 * one batch and, depending on the answer, moves the number on or waits and tries again. The
 * uploader and the worker share one Shared object: its lock guards the flags and counters, while
 * the path, address and options are set before the thread starts and only read afterwards. Closing
 * raises the stop flag, waits briefly, and leaves a worker that is still busy to end by itself.
 */
#include "engine/services/analytics_uploader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/services/analytics_event.h"
#include "engine/services/analytics_log.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/http_address.h"
#include "engine/services/http_exchange.h"
#include "engine/services/installation_id.h"
#include "engine/services/services_config.h"

namespace engine {
namespace {

// How long closing the uploader gives an idle worker to finish before leaving it be.
constexpr std::chrono::milliseconds kCloseGrace{20};

// What one SendBatch came to, from which Run picks its next move: Retry leads to the growing
// delay, NothingToSend to the poll wait, Sent and SetAside straight to the next batch.
enum class Step { NothingToSend, Sent, SetAside, Retry, Closed };

// Whether the collector may take the same batch later.
bool WorthRetrying(int status) {
  if (status == 408 || status == 429) return true;
  // The caller has already ruled out 2xx, so below 400 means an answer such as 302, which is tried
  // again; 400 or 404 is final.
  return status < 400 || status >= 500;
}

// A failure here only leaves the older number on disk: this run goes on with the one in memory,
// and the next launch sends the later events again.
void WriteSent(const std::filesystem::path& logFile, std::uint64_t sequence) {
  std::filesystem::path sent = logFile.parent_path() / AnalyticsUploader::kSentFileName;
  std::filesystem::path temporary = sent;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << sequence << '\n';
    out.flush();
    if (!out) {
      Log::Warning("Analytics upload: cannot write " + temporary.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, sent, ec);
  if (ec) Log::Warning("Analytics upload: cannot replace " + sent.string() + ": " + ec.message());
}

}  // namespace

struct AnalyticsUploader::Shared {
  std::filesystem::path logFile;
  std::string url;
  UploadOptions options;
  std::string installation;

  mutable std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  bool woken = false;
  bool finished = false;
  std::uint64_t acknowledged = 0;
  int failures = 0;

  void Run();
  Step SendBatch(const HttpAddress& address);
  void SetAside(const analytics_log::Batch& batch, int status);
  void Sleep(double seconds);
  bool stopped() const {
    std::lock_guard lock(mutex);
    return stop;
  }
};

AnalyticsUploader::AnalyticsUploader(std::filesystem::path logFile, std::string url,
                                     UploadOptions options)
    : shared_(std::make_shared<Shared>()) {
  shared_->logFile = std::move(logFile);
  shared_->url = std::move(url);
  shared_->options = options;
  shared_->acknowledged = ReadSent(shared_->logFile);
  // The lambda holds its own reference to Shared, so a worker detached at closing still has valid
  // memory. The thread starts last because it reads the fields set above.
  worker_ = std::thread([shared = shared_] { shared->Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  bool finished;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->changed.notify_all();
    finished = shared_->changed.wait_for(lock, kCloseGrace, [this] { return shared_->finished; });
  }
  if (!worker_.joinable()) return;
  if (finished)
    worker_.join();
  else
    worker_.detach();  // a POST in flight; it ends at its deadline and writes nothing
}

void AnalyticsUploader::Wake() {
  {
    std::lock_guard lock(shared_->mutex);
    // The flag outlasts the notification: a Wake during a POST finds nobody waiting, and the next
    // Sleep then returns at once.
    shared_->woken = true;
  }
  shared_->changed.notify_all();
}

std::uint64_t AnalyticsUploader::Acknowledged() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->acknowledged;
}

int AnalyticsUploader::failures() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->failures;
}

void AnalyticsUploader::StartIfConfigured() {
  Runtime& runtime = Runtime::Current();
  const ServicesConfig* config = runtime.service<ServicesConfig>();
  if (!config || config->analyticsUploadUrl.empty() || runtime.options().profileDir.empty()) return;
  if (runtime.service<AnalyticsUploader>()) return;
  runtime.SetService<AnalyticsUploader>(std::make_shared<AnalyticsUploader>(
      runtime.options().profileDir / AnalyticsSink::kFileName, config->analyticsUploadUrl));
}

std::uint64_t AnalyticsUploader::ReadSent(const std::filesystem::path& logFile) {
  std::ifstream in(logFile.parent_path() / kSentFileName);
  std::uint64_t sequence = 0;
  if (in >> sequence) return sequence;
  return 0;
}

// Serves both the poll wait and the retry delay, so a Wake cuts either of them short.
void AnalyticsUploader::Shared::Sleep(double seconds) {
  std::unique_lock lock(mutex);
  changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop || woken; });
  woken = false;
}

void AnalyticsUploader::Shared::SetAside(const analytics_log::Batch& batch, int status) {
  const std::filesystem::path file = logFile.parent_path() / kRejectedFileName;
  std::ofstream out(file, std::ios::binary | std::ios::app);
  for (const std::string& line : batch.lines) out << line << '\n';
  out.flush();
  const std::string range = std::to_string(batch.events.front().sequence) + " to " +
                            std::to_string(batch.events.back().sequence);
  if (out)
    Log::Warning("Analytics upload: the collector refused events " + range + " with HTTP " +
                 std::to_string(status) + "; they are set aside in " + file.string());
  else
    Log::Warning("Analytics upload: the collector refused events " + range + " with HTTP " +
                 std::to_string(status) + "; they could not be set aside in " + file.string() +
                 " and stay in the log only");
}

Step AnalyticsUploader::Shared::SendBatch(const HttpAddress& address) {
  std::uint64_t after;
  {
    std::lock_guard lock(mutex);
    // Only the worker changes this number, so the copy stays right after the unlock. The lock is
    // not held during the POST, or Acknowledged() and closing would wait for the network.
    after = acknowledged;
  }
  analytics_log::Batch batch = analytics_log::ReadAfter(logFile, after, options.batchSize);
  if (batch.events.empty()) return Step::NothingToSend;
  Json body = Json::array();
  for (const AnalyticsEvent& e : batch.events) {
    Json event = ToJson(e);
    event["installation"] = installation;
    body.push_back(std::move(event));
  }
  HttpOutcome answer =
      HttpPost(address, body.dump(), "application/json",
               HttpLimits{options.timeoutSeconds, AnalyticsUploader::kMaxAnswerBytes});
  // Closed meanwhile: the next launch sends the batch again.
  if (stopped()) return Step::Closed;
  const std::uint64_t last = batch.events.back().sequence;
  // An answer over the size cap is not usable either, so even a 200 with too long a body counts as
  // not taken and the batch goes again.
  const bool answered = answer.usable();
  const bool accepted = answered && answer.status >= 200 && answer.status < 300;
  // Set aside before the number moves on: a kill in between leaves the events to be sent again
  // instead of skipped without a record.
  if (answered && !accepted && !WorthRetrying(answer.status)) SetAside(batch, answer.status);
  if (!answered || (!accepted && WorthRetrying(answer.status))) {
    int failed;
    {
      std::lock_guard lock(mutex);
      failed = ++failures;
    }
    if (answer.tooLarge)
      Log::Error("Analytics upload: the collector's answer (HTTP " + std::to_string(answer.status) +
                 ") is larger than " + std::to_string(AnalyticsUploader::kMaxAnswerBytes) +
                 " bytes; dropped, and the events are sent again");
    else if (failed == 1)
      Log::Warning("Analytics upload: the collector did not take the events (" +
                   (answered ? "HTTP " + std::to_string(answer.status) : answer.error) +
                   "); retrying");
    return Step::Retry;
  }
  WriteSent(logFile, last);
  std::lock_guard lock(mutex);
  acknowledged = last;
  // A batch set aside also ends the row of failures, so the next failure starts again from the
  // shortest delay and is logged again.
  failures = 0;
  return accepted ? Step::Sent : Step::SetAside;
}

void AnalyticsUploader::Shared::Run() {
  std::optional<HttpAddress> address = ParseHttpAddress(url);
  if (!address) {
    Log::Error("Analytics upload: \"" + url + "\" is not an http:// address; nothing is sent");
  } else {
    installation = InstallationId(logFile.parent_path());
  }
  while (address && !stopped()) {
    Step step = SendBatch(*address);
    if (step == Step::Closed) break;
    if (step == Step::NothingToSend) Sleep(options.pollSeconds);
    if (step != Step::Retry) continue;  // a full batch may have more behind it
    int failed;
    {
      std::lock_guard lock(mutex);
      failed = failures;
    }
    // With the default options failure 1 waits 1 s, failure 4 waits 8 s, and failure 7 and later
    // wait 64 s. Holding the exponent at 30 keeps the power bounded during a long outage.
    Sleep(std::min(options.maxRetrySeconds,
                   options.firstRetrySeconds * std::pow(2.0, std::min(failed - 1, 30))));
  }
  std::lock_guard lock(mutex);
  // Reached after an unusable address too, so the destructor finds the flag set and joins instead
  // of detaching.
  finished = true;
  changed.notify_all();
}

}  // namespace engine
