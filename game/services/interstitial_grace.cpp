/*
 * Decides whether a player has enough wins and play time for interstitials. CountWin and
 * AddPlaySeconds collect the two totals in the store, and Allows compares them with the limits in
 * Constant. Without a current runtime, stored totals read as 0.
 */
#include "game/services/interstitial_grace.h"

#include <cmath>
#include <string>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/store/key_value_store.h"
#include "game/core/constant.h"

namespace piecewise {

namespace {
engine::KeyValueStore* Store() {
  return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().store() : nullptr;
}
}  // namespace

void InterstitialGrace::CountWin() {
  if (engine::KeyValueStore* store = Store()) store->SetInt(kWinsKey, Wins() + 1);
}

void InterstitialGrace::AddPlaySeconds(float seconds) {
  // Once the required time is reached, counting stops, and with it the store writes.
  if (seconds <= 0 || PlaySeconds() >= static_cast<double>(Constant::interMinSeconds)) return;
  unsaved_ += seconds;
  if (unsaved_ < 1.0) return;
  // Whole seconds are stored and the fraction is kept: 0.9 plus 0.3 stores 1 and leaves about 0.2.
  const double whole = std::floor(unsaved_);
  engine::KeyValueStore* store = Store();
  // The time stays in unsaved_, so a later call can still store it.
  if (!store) return;
  store->SetFloat(kSecondsKey, store->GetFloat(kSecondsKey, 0.0) + whole);
  unsaved_ -= whole;
}

long long InterstitialGrace::Wins() const {
  const engine::KeyValueStore* store = Store();
  return store ? store->GetInt(kWinsKey, 0) : 0;
}

double InterstitialGrace::PlaySeconds() const {
  const engine::KeyValueStore* store = Store();
  return (store ? store->GetFloat(kSecondsKey, 0.0) : 0.0) + unsaved_;
}

bool InterstitialGrace::Allows() const {
  const long long wins = Wins();
  const double seconds = PlaySeconds();
  // Both limits must be met; with both at 0, a new player passes at once.
  if (wins >= Constant::interMinWins && seconds >= static_cast<double>(Constant::interMinSeconds))
    return true;
  engine::Log::Info("Ads: no interstitial yet, the player has " + std::to_string(wins) + " of " +
                    std::to_string(Constant::interMinWins) + " wins and " +
                    std::to_string(static_cast<long long>(seconds)) + " of " +
                    std::to_string(Constant::interMinSeconds) + " s of play");
  return false;
}

}  // namespace piecewise
