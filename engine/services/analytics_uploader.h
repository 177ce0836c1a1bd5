#pragma once
// Sends the events of a profile's analytics log to a collector, in batches, as HTTP POSTs
// whose body is a JSON array of events (the log's own JSON form, with "installation", the
// identifier of this installation, beside each "seq"). It runs on a thread of its own:
// recording an event never waits for the network, and neither does closing the game.
//
// The last sequence number the collector acknowledged (a 2xx answer) is kept beside the
// log in analytics.sent, written through a temporary file, so that a restart sends only
// what was not acknowledged. A batch whose acknowledgement was lost is sent again; the
// collector recognises its events by (installation, seq).
//
// No answer, 408, 429, 5xx (and anything else that is not 2xx or 4xx): the same batch is
// tried again after a delay that doubles up to a limit; the events stay in the log
// meanwhile. Any other 4xx: the collector will never take that batch, so its events are
// set aside in analytics.rejected.jsonl beside the log, reported once with the status and
// their sequence numbers, and the upload goes on with the next batch.
//
// Every request has a deadline of its own and the collector's answer is read up to
// kMaxAnswerBytes. A request still under way when the uploader is closed is left to run
// out on its own and changes nothing: its events go again at the next launch.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

struct UploadOptions {
  std::size_t batchSize = 100;
  double pollSeconds = 2;        // how often the log is looked at when all is sent
  double firstRetrySeconds = 1;  // after the first failure; doubles per failure
  double maxRetrySeconds = 64;
  double timeoutSeconds = 10;  // the deadline of one whole POST
};

class AnalyticsUploader {
 public:
  static constexpr const char* kSentFileName = "analytics.sent";
  static constexpr const char* kRejectedFileName = "analytics.rejected.jsonl";
  // An acknowledgement is a status and perhaps a few words; anything longer is dropped.
  static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

  AnalyticsUploader(std::filesystem::path logFile, std::string url, UploadOptions options = {});
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // Makes the worker look at the log now instead of at its next poll.
  void Wake();
  // The last acknowledged (or set aside) sequence number (0: none).
  std::uint64_t Acknowledged() const;
  int failures() const;

  // With an upload address in the running game's service settings and a profile folder,
  // starts the upload of the profile's log (once per run); otherwise nothing leaves the
  // machine.
  static void StartIfConfigured();

  // The acknowledged number kept beside a log; 0 when there is none or it is unreadable.
  static std::uint64_t ReadSent(const std::filesystem::path& logFile);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace engine
