#pragma once
// The client of a remote configuration service: a fetch of the service's keys, run on a
// worker thread, whose completion is reported on that worker thread; activation of the
// fetched values; typed reads of the active values.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct FetchRecord {
  FetchStatus status = FetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::None;
  std::chrono::system_clock::time_point throttledUntil{};
  std::chrono::system_clock::time_point fetchTime{};
  std::string detail;  // why a fetch failed, for the log
};

// How the fetch task ended, apart from the service's record of it.
enum class FetchTaskOutcome { Completed, Faulted, Canceled };

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  // Starts one fetch; `done` runs on the worker thread when it ends, whatever the outcome.
  // A fetch started while one runs waits for it.
  virtual void Fetch(std::function<void(FetchTaskOutcome)> done) = 0;
  virtual FetchRecord LastFetch() const = 0;
  // Makes the last fetched values the active ones; `done` runs when that is finished.
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  // The active value of a key as a signed 64-bit integer; none when the key is missing
  // or its value is no integer (the reason in *error).
  virtual std::optional<std::int64_t> GetInt(const std::string& key,
                                             std::string* error = nullptr) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
};

}  // namespace engine
