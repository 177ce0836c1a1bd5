#pragma once
// Sends the events of a profile's analytics log to a collector, in batches, as HTTP POSTs
// whose body is a JSON array of events (the log's own JSON form). It runs on a thread of
// its own: recording an event never waits for the network.
//
// The last sequence number the collector acknowledged (a 2xx answer) is kept beside the
// log in analytics.sent, written through a temporary file, so that a restart sends only
// what was not acknowledged: no event is lost and none is sent twice unless the collector
// acknowledged it and the acknowledgement was lost with the process. A failed POST (no
// answer, a status other than 2xx) is tried again after a delay that doubles up to a
// limit; the events stay in the log meanwhile.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

struct UploadOptions {
  std::size_t batchSize = 100;
  double pollSeconds = 2;        // how often the log is looked at when all is sent
  double firstRetrySeconds = 1;  // after the first failure; doubles per failure
  double maxRetrySeconds = 64;
  double timeoutSeconds = 10;
};

class AnalyticsUploader {
 public:
  static constexpr const char* kSentFileName = "analytics.sent";

  AnalyticsUploader(std::filesystem::path logFile, std::string url, UploadOptions options = {});
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Makes the worker look at the log now instead of at its next poll.
  void Wake();
  // The last acknowledged sequence number (0: none).
  std::uint64_t Acknowledged() const;
  int failures() const;

  // With an upload address in the running game's service settings and a profile folder,
  // starts the upload of the profile's log (once per run); otherwise nothing leaves the
  // machine.
  static void StartIfConfigured();

  // The acknowledged number kept beside a log; 0 when there is none or it is unreadable.
  static std::uint64_t ReadSent(const std::filesystem::path& logFile);

 private:
  void Run();
  // True when something was sent (or there was nothing to send).
  bool SendBatch(bool* sentSomething);
  void WriteSent(std::uint64_t sequence);
  void Sleep(double seconds);

  std::filesystem::path logFile_;
  std::string url_;
  UploadOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool woken_ = false;
  std::uint64_t acknowledged_ = 0;
  int failures_ = 0;
  std::thread worker_;
};

}  // namespace engine
