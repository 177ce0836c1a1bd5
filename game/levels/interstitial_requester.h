#pragma once
// The request for an interstitial ad made before every "next level". The ad manager fills
// `show` when it exists; until then the request is only logged. Whatever `show` does, it
// returns at once: the level change never waits for an ad.

#include <functional>

namespace piecewise {

struct InterstitialRequester {
  std::function<void()> show;

  static InterstitialRequester& Get() {
    static InterstitialRequester requester;
    return requester;
  }
  // Asks for an interstitial through `show`, if the ad manager has filled it.
  static void Request();
};

}  // namespace piecewise
