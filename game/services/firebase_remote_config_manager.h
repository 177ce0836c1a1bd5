#pragma once
// Once when its scene starts, fetches the remote configuration, activates it and copies
// "Inter_time" into Constant::blockInterTime, the seconds for which interstitials are
// blocked after one is shown. Until then the built-in 45 s apply.
//
// Its object is kept across scene loads: the first level replaces the boot scene a couple
// of frames in, long before a fetch over the network answers, and the answer and any
// retries must still find the manager.
//
// The fetch's completion runs on the client's worker thread and only logs, reads the
// fetch record and hands on; the interval is written on the main thread only. A failed or
// pending fetch is tried again, forever, but after a delay that doubles from 2 s up to
// 64 s, so that a game without network does not spin on its fetches. An answer whose
// "Inter_time" is missing, not an integer or below 0 is logged and leaves the interval as it
// was.
//
// It also reads a new player's grace before the first interstitial (InterstitialGrace):
// "Inter_min_wins" and "Inter_min_seconds" into Constant::interMinWins and
// Constant::interMinSeconds. Left out, they are 0 (no grace); a value that is not an integer
// or is below 0 is a warning naming the key, and 0 as well.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/field_registry.h"
#include "engine/scene/ref.h"
#include "engine/services/remote_config_service.h"
#include "engine/time/routine.h"

namespace piecewise {

class FirebaseRemoteConfigManager : public engine::Component {
 public:
  template <class Self>
  static void Reflect(engine::Fields<Self>&) {}

  void Start() override;

  // Starts one fetch.
  void FetchDataAsync();
  // Seconds before the next fetch after this many failed or pending ones in a row.
  static float RetryDelay(int failures);

  static constexpr const char* kMinWinsKey = "Inter_min_wins";
  static constexpr const char* kMinSecondsKey = "Inter_min_seconds";
  static constexpr std::int64_t kNoGrace = 0;

  engine::RemoteConfigService* remoteConfigInstance = nullptr;
  int failedFetches() const { return failedFetches_; }

 private:
  // On the worker thread: must touch nothing but the client, the log and the queue.
  static void FetchComplete(engine::RemoteConfigService* client,
                            engine::Ref<FirebaseRemoteConfigManager> self,
                            engine::FetchTaskOutcome outcome);
  void OnActivated();
  void ReadGrace();
  std::int64_t ReadGraceKey(const char* key) const;
  void RetryLater();
  engine::Routine FetchAfter(float seconds);

  int failedFetches_ = 0;
};

}  // namespace piecewise
