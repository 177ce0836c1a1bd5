#include "engine/services/http_address.h"

namespace engine {

std::optional<HttpAddress> ParseHttpAddress(const std::string& text) {
  const std::string scheme = "http://";
  if (text.rfind(scheme, 0) != 0) return std::nullopt;
  std::size_t slash = text.find('/', scheme.size());
  HttpAddress out;
  out.origin = text.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : text.substr(slash);
  if (out.origin.size() <= scheme.size()) return std::nullopt;
  return out;
}

}  // namespace engine
