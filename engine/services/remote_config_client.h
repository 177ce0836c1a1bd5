#pragma once
// The remote configuration client: the keys are one JSON object, fetched from an http://
// address, or read from a file shipped with the game that stands in for the service
// ("file:" source). Each fetch runs on a worker thread of its own; the client joins it on
// destruction, so a fetch never outlives the client.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/field_codec.h"
#include "engine/services/remote_config_service.h"

namespace engine {

class RemoteConfigClient : public RemoteConfigService {
 public:
  // `source`: "file:<path>" (relative paths from the content root) or "http://host:port/path".
  explicit RemoteConfigClient(std::string source, double timeoutSeconds = 5);
  ~RemoteConfigClient() override;
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // The running game's client, made from the service settings on first use.
  static RemoteConfigService& Current();

  void Fetch(std::function<void(FetchTaskOutcome)> done) override;
  FetchRecord LastFetch() const override;
  void Activate(std::function<void(bool changed)> done) override;
  std::optional<std::int64_t> GetInt(const std::string& key, std::string* error) const override;
  std::optional<std::string> GetString(const std::string& key) const override;

 private:
  void RunFetch();
  // The body of the answer, or none with the reason in *error.
  std::optional<std::string> Download(std::string* error, bool* throttled) const;

  std::string source_;
  double timeoutSeconds_;
  mutable std::mutex mutex_;
  std::thread worker_;
  FetchRecord record_;
  Json fetched_ = Json::object();
  Json active_ = Json::object();
};

}  // namespace engine
