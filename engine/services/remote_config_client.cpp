#include "engine/services/remote_config_client.h"

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/content.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/http_address.h"
#include "engine/services/http_exchange.h"
#include "engine/services/services_config.h"
#include "engine/time/time.h"

namespace engine {

RemoteConfigClient::RemoteConfigClient(std::string source, double timeoutSeconds)
    : source_(std::move(source)), timeoutSeconds_(timeoutSeconds) {}

// A worker still in Get will find closed set and leave without touching the client's fields, so it
// can be detached; one that is already reporting is waited for.
RemoteConfigClient::~RemoteConfigClient() {
  {
    std::unique_lock lock(presence_->mutex);
    presence_->closed = true;
    // A report touches the client; it takes no network time.
    presence_->changed.wait(lock, [this] { return !presence_->reporting; });
  }
  if (worker_.joinable()) worker_.detach();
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
  worker_ = std::thread([this, presence = presence_, source = source_, timeout = timeoutSeconds_,
                         done = std::move(done)] {
    Download download = Get(source, timeout);
    {
      std::lock_guard lock(presence->mutex);
      // This check and the raising of reporting share one hold of the lock: the destructor either
      // sets closed first and is noticed here, or comes later and waits for the report.
      if (presence->closed) return;
      presence->reporting = true;
    }
    const bool succeeded = Report(std::move(download));
    // Runs on the worker thread with reporting still set, so done must neither call Fetch nor
    // destroy the client: both would wait for this very thread.
    if (done) done(succeeded ? FetchTaskOutcome::Completed : FetchTaskOutcome::Faulted);
    {
      std::lock_guard lock(presence->mutex);
      presence->reporting = false;
    }
    // Goes through the worker's own handle, since the client may be gone as soon as reporting is
    // false.
    presence->changed.notify_all();
  });
  // The shipped file answers in microseconds: waiting for it keeps every run the same run
  // (the completion always reaches the main thread on the next frame), which headless
  // scripts and tests rely on. Network fetches never hold the frame.
  if (source_.rfind("file:", 0) == 0) worker_.join();
}

RemoteConfigClient::Download RemoteConfigClient::Get(const std::string& source,
                                                     double timeoutSeconds) {
  Download out;
  const std::string filePrefix = "file:";
  if (source.rfind(filePrefix, 0) == 0) {
    std::filesystem::path file = source.substr(filePrefix.size());
    if (file.is_relative()) file = Content::Root() / file;
    out.where = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      out.error = file.string() + ": cannot be read";
      return out;
    }
    // One byte more than the cap is asked for: a file of exactly kMaxAnswerBytes passes, while a
    // longer one fills the extra byte and is refused without being read whole.
    std::string text(kMaxAnswerBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxAnswerBytes) {
      out.tooLarge = true;
      out.error = file.string() + ": larger than " + std::to_string(kMaxAnswerBytes) + " bytes";
      return out;
    }
    out.body = std::move(text);
    return out;
  }
  std::optional<HttpAddress> address = ParseHttpAddress(source);
  if (!address) {
    out.error = "remote configuration source \"" + source + "\" is neither file: nor http://";
    return out;
  }
  HttpOutcome answer = HttpGet(*address, HttpLimits{timeoutSeconds, kMaxAnswerBytes});
  const std::string where = address->origin + address->path;
  out.where = where;
  // Taken from the status before the body is judged, so a 429 whose answer was too large still
  // counts as throttling.
  out.throttled = answer.status == 429;
  out.tooLarge = answer.tooLarge;
  if (!answer.usable())
    out.error = where + ": " + answer.error;
  else if (answer.status != 200)
    out.error = where + ": HTTP status " + std::to_string(answer.status);
  else
    out.body = std::move(answer.body);
  return out;
}

bool RemoteConfigClient::Report(Download download) {
  FetchRecord record;
  record.fetchTime = Time::Now();
  Json parsed;
  if (download.body) {
    // Bounded: the answer is compared with and copied into the active configuration,
    // both of which recurse per level of nesting.
    JsonFault fault;
    std::optional<Json> answer = ReadJsonText<Json>(*download.body, &fault);
    if (!answer)
      download.error = download.where + ": not valid JSON at " + fault.Describe();
    else if (!answer->is_object())
      download.error = download.where + ": the answer is not a JSON object";
    if (answer && answer->is_object())
      parsed = std::move(*answer);
    else
      download.body.reset();
  }
  if (download.tooLarge) Log::Error("Remote configuration: " + download.error + "; dropped");
  if (download.body) {
    record.status = FetchStatus::Success;
  } else {
    record.status = FetchStatus::Failure;
    record.reason = download.throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
    // A throttled client waits a minute before the service answers it again.
    if (download.throttled) record.throttledUntil = record.fetchTime + std::chrono::minutes(1);
    if (!download.tooLarge) record.detail = download.error;
  }
  // The record and the values change under one hold of the lock, so a success seen through
  // LastFetch has its values ready for Activate. A failure replaces the record alone; the values
  // fetched earlier stay.
  std::lock_guard lock(mutex_);
  record_ = record;
  if (!download.body) return false;
  fetched_ = std::move(parsed);
  return true;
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
  // Called on the caller's thread after the lock is released, so done may read the new values
  // through the getters. A second Activate with no fetch in between answers false.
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
  // JSON keeps integers above the signed range as unsigned ones; those are no 64-bit
  // signed integer either.
  const bool inRange = !it->is_number_unsigned() ||
                       it->get<std::uint64_t>() <=
                           static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // The parser stores 5 as unsigned too, so the type alone cannot decide: 5 passes and
  // 9223372036854775808, one past the limit, fails. So do 3.0, a float, and "3", a string.
  if (it->is_number_integer() && inRange) return it->get<std::int64_t>();
  if (error) *error = "\"" + key + "\" is " + it->dump() + ", not an integer";
  return std::nullopt;
}

std::optional<std::string> RemoteConfigClient::GetString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  if (it == active_.end()) return std::nullopt;
  // A string comes back without its quotes, any other value as its JSON text, so the number 5
  // gives "5".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace engine
