#include "engine/services/remote_config_client.h"

#include <httplib.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/content.h"
#include "engine/runtime.h"
#include "engine/services/http_address.h"
#include "engine/services/services_config.h"
#include "engine/time/time.h"

namespace engine {

RemoteConfigClient::RemoteConfigClient(std::string source, double timeoutSeconds)
    : source_(std::move(source)), timeoutSeconds_(timeoutSeconds) {}

RemoteConfigClient::~RemoteConfigClient() {
  if (worker_.joinable()) worker_.join();
}

RemoteConfigService& RemoteConfigClient::Current() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.service<RemoteConfigService>()) return *s;
  auto made = std::make_shared<RemoteConfigClient>(ServicesConfig::Current().remoteConfigSource);
  rt.SetService<RemoteConfigService>(made);
  return *made;
}

void RemoteConfigClient::Fetch(std::function<void(FetchTaskOutcome)> done) {
  // One worker at a time: the previous fetch has reported by the time a new one starts.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, done = std::move(done)] {
    RunFetch();
    if (done) done(FetchTaskOutcome::Completed);
  });
  // The shipped file answers in microseconds: waiting for it keeps every run the same run
  // (the completion always reaches the main thread on the next frame), which headless
  // scripts and tests rely on. Network fetches never hold the frame.
  if (source_.rfind("file:", 0) == 0) worker_.join();
}

std::optional<std::string> RemoteConfigClient::Download(std::string* error, bool* throttled) const {
  *throttled = false;
  const std::string filePrefix = "file:";
  if (source_.rfind(filePrefix, 0) == 0) {
    std::filesystem::path file = source_.substr(filePrefix.size());
    if (file.is_relative()) file = Content::Root() / file;
    std::ifstream in(file);
    if (!in) {
      *error = file.string() + ": cannot be read";
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::optional<HttpAddress> address = ParseHttpAddress(source_);
  if (!address) {
    *error = "remote configuration source \"" + source_ + "\" is neither file: nor http://";
    return std::nullopt;
  }
  httplib::Client client(address->origin);
  auto seconds = static_cast<time_t>(timeoutSeconds_);
  auto micros = static_cast<time_t>((timeoutSeconds_ - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  httplib::Result result = client.Get(address->path);
  if (!result) {
    *error = address->origin + ": " + httplib::to_string(result.error());
    return std::nullopt;
  }
  if (result->status == 429) *throttled = true;
  if (result->status != 200) {
    *error = address->origin + address->path + ": HTTP status " + std::to_string(result->status);
    return std::nullopt;
  }
  return result->body;
}

void RemoteConfigClient::RunFetch() {
  std::string error;
  bool throttled = false;
  std::optional<std::string> body = Download(&error, &throttled);
  FetchRecord record;
  record.fetchTime = Time::Now();
  Json parsed;
  if (body) {
    parsed = Json::parse(*body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      body.reset();
      error = "the answer is not a JSON object";
    }
  }
  if (body) {
    record.status = FetchStatus::Success;
  } else {
    record.status = FetchStatus::Failure;
    record.reason = throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
    // A throttled client waits a minute before the service answers it again.
    if (throttled) record.throttledUntil = record.fetchTime + std::chrono::minutes(1);
    record.detail = error;
  }
  std::lock_guard lock(mutex_);
  record_ = record;
  if (body) fetched_ = std::move(parsed);
}

FetchRecord RemoteConfigClient::LastFetch() const {
  std::lock_guard lock(mutex_);
  return record_;
}

void RemoteConfigClient::Activate(std::function<void(bool)> done) {
  bool changed;
  {
    std::lock_guard lock(mutex_);
    changed = active_ != fetched_;
    active_ = fetched_;
  }
  if (done) done(changed);
}

std::optional<std::int64_t> RemoteConfigClient::GetInt(const std::string& key,
                                                       std::string* error) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  if (it == active_.end()) {
    if (error) *error = "no value for \"" + key + "\"";
    return std::nullopt;
  }
  if (it->is_number_integer()) return it->get<std::int64_t>();
  if (error) *error = "\"" + key + "\" is " + it->dump() + ", not an integer";
  return std::nullopt;
}

std::optional<std::string> RemoteConfigClient::GetString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace engine
