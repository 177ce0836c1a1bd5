/*
 * Fetches remote settings and copies them into Constant, retrying while fetches fail or stay
 * pending. Start resets the grace and begins a fetch; FetchComplete looks at the result away from
 * the main thread and posts either OnActivated or RetryLater to the main-thread queue. RetryLater
 * waits in a routine and then fetches again, which closes the loop. Changes to the component's
 * counter and to Constant belong on the main thread.
 */
#include "game/services/firebase_remote_config_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/log.h"
#include "engine/services/remote_config_client.h"
#include "engine/time/main_thread_queue.h"
#include "game/core/constant.h"

namespace piecewise {

ENGINE_REGISTER_COMPONENT(FirebaseRemoteConfigManager)

namespace {

// Formats the time in UTC, not in the device's time zone.
std::string DateText(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &parts);
  return text;
}

}  // namespace

float FirebaseRemoteConfigManager::RetryDelay(int failures) {
  // Gives 2 s after one failure, 8 s after three and 64 s from the sixth on; counts below 1 are
  // treated as 1.
  return static_cast<float>(std::pow(2.0, std::min(6, std::max(1, failures))));
}

void FirebaseRemoteConfigManager::Start() {
  // A launch starts without the grace until the configuration says otherwise.
  Constant::interMinWins = kNoGrace;
  Constant::interMinSeconds = kNoGrace;
  // Must be set before the fetch, because FetchDataAsync returns at once without a client.
  remoteConfigInstance = &engine::RemoteConfigClient::Current();
  FetchDataAsync();
}

void FirebaseRemoteConfigManager::FetchDataAsync() {
  if (!remoteConfigInstance) return;
  engine::Log::Info("Fetching data...");
  engine::RemoteConfigService* client = remoteConfigInstance;
  // The answer may come after the component is gone, so the callback carries a reference that is
  // tested before use instead of a bare this.
  engine::Ref<FirebaseRemoteConfigManager> self(this);
  client->Fetch(
      [client, self](engine::FetchTaskOutcome outcome) { FetchComplete(client, self, outcome); });
}

void FirebaseRemoteConfigManager::FetchComplete(engine::RemoteConfigService* client,
                                                engine::Ref<FirebaseRemoteConfigManager> self,
                                                engine::FetchTaskOutcome outcome) {
  // The task outcome is only logged; what happens next depends on the status in the fetch record
  // below.
  switch (outcome) {
    case engine::FetchTaskOutcome::Canceled:
      engine::Log::Info("Fetch canceled.");
      break;
    case engine::FetchTaskOutcome::Faulted:
      engine::Log::Info("Fetch encountered an error.");
      break;
    case engine::FetchTaskOutcome::Completed:
      engine::Log::Info("Fetch completed successfully!");
      break;
  }
  const engine::FetchRecord record = client->LastFetch();
  auto retry = [self] {
    if (self) self->RetryLater();
  };
  switch (record.status) {
    case engine::FetchStatus::Success:
      client->Activate([self](bool) {
        // Posted because OnActivated writes Constant and the failure count, which must not be
        // touched from the callback's thread.
        engine::MainThreadQueue::Post([self] {
          if (self) self->OnActivated();
        });
      });
      return;
    case engine::FetchStatus::Failure:
      if (record.reason == engine::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + DateText(record.throttledUntil));
      else if (record.reason == engine::FetchFailureReason::Error)
        engine::Log::Info("Fetch failed for unknown reason");
      if (!record.detail.empty()) engine::Log::Warning("Remote configuration: " + record.detail);
      engine::MainThreadQueue::Post(retry);
      return;
    // A pending fetch takes the same path as a failed one, so it also lengthens the next delay.
    case engine::FetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      engine::MainThreadQueue::Post(retry);
      return;
  }
}

void FirebaseRemoteConfigManager::OnActivated() {
  // Ends the row of failures, so a later failed fetch starts again at the 2 s delay.
  failedFetches_ = 0;
  engine::Log::Info("Remote data loaded and ready (last fetch time " +
                    DateText(remoteConfigInstance->LastFetch().fetchTime) + ").");
  // Read before the interval, whose checks below can return early and would otherwise skip the
  // grace.
  ReadGrace();
  std::string error;
  std::optional<std::int64_t> value = remoteConfigInstance->GetInt("Inter_time", &error);
  if (!value) {
    engine::Log::Error("Remote configuration: " + error + "; the interval stays " +
                       std::to_string(Constant::blockInterTime) + " s");
    return;
  }
  // Zero passes this check and is stored as the interval.
  if (*value < 0) {
    engine::Log::Error("Remote configuration: \"Inter_time\" is " + std::to_string(*value) +
                       ", not a sensible interval; the interval stays " +
                       std::to_string(Constant::blockInterTime) + " s");
    return;
  }
  Constant::blockInterTime = *value;
  engine::Log::Error("time: " + std::to_string(Constant::blockInterTime));
}

void FirebaseRemoteConfigManager::ReadGrace() {
  Constant::interMinWins = ReadGraceKey(kMinWinsKey);
  Constant::interMinSeconds = ReadGraceKey(kMinSecondsKey);
}

std::int64_t FirebaseRemoteConfigManager::ReadGraceKey(const char* key) const {
  // Left out by the service: the built-in value, without a word.
  if (!remoteConfigInstance->GetString(key)) return kNoGrace;
  std::string error;
  const std::optional<std::int64_t> value = remoteConfigInstance->GetInt(key, &error);
  if (value && *value >= 0) return *value;
  // GetInt succeeded here, so the message for a negative number has to be made by hand; for an
  // unreadable one, error already holds the text.
  if (value) error = "\"" + std::string(key) + "\" is " + std::to_string(*value) + ", below 0";
  engine::Log::Warning("Remote configuration: " + error + "; it stays " + std::to_string(kNoGrace));
  return kNoGrace;
}

void FirebaseRemoteConfigManager::RetryLater() {
  ++failedFetches_;
  // The count was raised first, so the first failure waits RetryDelay(1), which is 2 s.
  StartRoutine(FetchAfter(RetryDelay(failedFetches_)));
}

engine::Routine FirebaseRemoteConfigManager::FetchAfter(float seconds) {
  co_await engine::WaitRealSeconds{seconds};
  FetchDataAsync();
}

}  // namespace piecewise
