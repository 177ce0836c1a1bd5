/*
 * Calls the shared requester's hook on the caller's own stack, so a slow hook would delay the
 * level change.
 */
#include "game/levels/interstitial_requester.h"

#include "engine/log.h"

namespace piecewise {

void InterstitialRequester::Request() {
  if (const auto& show = Get().show) {
    show();
    return;
  }
  engine::Log::Info("LevelManager: no ad manager yet; no interstitial is requested");
}

}  // namespace piecewise
