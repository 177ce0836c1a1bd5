#pragma once
// One HTTP request of the platform services, bounded in time and in size: a server that
// answers a byte at a time, or never stops answering, costs at most the deadline and the
// size cap, never the game's memory or its exit.
//
// The deadline covers the whole exchange (connecting, sending, the headers and the body);
// when it passes, the connection is shut from outside, whatever the request is waiting for.

#include <cstddef>
#include <string>

#include "engine/services/http_address.h"

namespace engine {

struct HttpLimits {
  double totalSeconds = 10;
  std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpOutcome {
  int status = 0;     // 0: no answer came
  std::string body;   // empty when the answer was too large
  std::string error;  // empty when an answer within the limits came
  bool tooLarge = false;

  bool usable() const { return error.empty(); }
};

HttpOutcome HttpGet(const HttpAddress& address, const HttpLimits& limits);
HttpOutcome HttpPost(const HttpAddress& address, const std::string& body,
                     const std::string& contentType, const HttpLimits& limits);

}  // namespace engine
