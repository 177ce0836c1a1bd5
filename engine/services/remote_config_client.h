#pragma once
// The remote configuration client: the keys are one JSON object, fetched from an http://
// address, or read from a file shipped with the game that stands in for the service
// ("file:" source). Each fetch runs on a worker thread of its own, within a deadline, and
// an answer larger than kMaxAnswerBytes is dropped with an error in the log.
//
// Closing the client never waits for the network: a fetch still under way when the
// client goes is left to run out its deadline on its own and reports nothing.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/scene/field_codec.h"
#include "engine/services/remote_config_service.h"

namespace engine {

class RemoteConfigClient : public RemoteConfigService {
 public:
  // Far more than any real configuration needs.
  static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

  // `source`: "file:<path>" (relative paths from the content root) or "http://host:port/path".
  // `timeoutSeconds`: the deadline of one whole fetch.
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
  // What a worker shares with the client: whether the client is still there to report to.
  struct Presence {
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    bool reporting = false;
  };
  struct Download {
    std::optional<std::string> body;
    std::string where;  // the file or the address the answer came from
    std::string error;
    bool throttled = false;
    bool tooLarge = false;
  };

  // The body of the answer, or none with the reason. Touches nothing of the client, so
  // that it may outlive it.
  static Download Get(const std::string& source, double timeoutSeconds);
  // Records the outcome; true when the fetch gave a usable configuration.
  bool Report(Download download);

  std::string source_;
  double timeoutSeconds_;
  std::shared_ptr<Presence> presence_ = std::make_shared<Presence>();
  mutable std::mutex mutex_;
  std::thread worker_;
  FetchRecord record_;
  Json fetched_ = Json::object();
  Json active_ = Json::object();
};

}  // namespace engine
