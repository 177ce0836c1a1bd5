#pragma once
// An http:// address split into the part a client connects to and the path it asks for.

#include <optional>
#include <string>

namespace engine {

struct HttpAddress {
  std::string origin;  // "http://host:port"
  std::string path;    // "/path", "/" when none
};

// None unless the text starts with "http://" and names a host.
std::optional<HttpAddress> ParseHttpAddress(const std::string& text);

}  // namespace engine
