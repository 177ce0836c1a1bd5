#include "engine/services/analytics_uploader.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/services/analytics_event.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/http_address.h"
#include "engine/services/services_config.h"

namespace engine {

AnalyticsUploader::AnalyticsUploader(std::filesystem::path logFile, std::string url,
                                     UploadOptions options)
    : logFile_(std::move(logFile)), url_(std::move(url)), options_(options) {
  acknowledged_ = ReadSent(logFile_);
  worker_ = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AnalyticsUploader::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

std::uint64_t AnalyticsUploader::Acknowledged() const {
  std::lock_guard lock(mutex_);
  return acknowledged_;
}

int AnalyticsUploader::failures() const {
  std::lock_guard lock(mutex_);
  return failures_;
}

void AnalyticsUploader::StartIfConfigured() {
  Runtime& runtime = Runtime::Current();
  const ServicesConfig* config = runtime.service<ServicesConfig>();
  if (!config || config->analyticsUploadUrl.empty() || runtime.options().profileDir.empty()) return;
  if (runtime.service<AnalyticsUploader>()) return;
  runtime.SetService<AnalyticsUploader>(std::make_shared<AnalyticsUploader>(
      runtime.options().profileDir / AnalyticsSink::kFileName, config->analyticsUploadUrl));
}

std::uint64_t AnalyticsUploader::ReadSent(const std::filesystem::path& logFile) {
  std::ifstream in(logFile.parent_path() / kSentFileName);
  std::uint64_t sequence = 0;
  if (in >> sequence) return sequence;
  return 0;
}

void AnalyticsUploader::WriteSent(std::uint64_t sequence) {
  std::filesystem::path sent = logFile_.parent_path() / kSentFileName;
  std::filesystem::path temporary = sent;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << sequence << '\n';
    out.flush();
    if (!out) {
      Log::Warning("Analytics upload: cannot write " + temporary.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, sent, ec);
  if (ec) Log::Warning("Analytics upload: cannot replace " + sent.string() + ": " + ec.message());
}

void AnalyticsUploader::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stop_ || woken_; });
  woken_ = false;
}

bool AnalyticsUploader::SendBatch(bool* sentSomething) {
  *sentSomething = false;
  std::uint64_t after = Acknowledged();
  Json batch = Json::array();
  std::uint64_t last = after;
  for (const AnalyticsEvent& e : AnalyticsSink::ReadLog(logFile_)) {
    if (e.sequence <= after) continue;
    batch.push_back(ToJson(e));
    last = e.sequence;
    if (batch.size() >= options_.batchSize) break;
  }
  if (batch.empty()) return true;
  std::optional<HttpAddress> address = ParseHttpAddress(url_);
  if (!address) return false;
  httplib::Client client(address->origin);
  auto seconds = static_cast<time_t>(options_.timeoutSeconds);
  auto micros = static_cast<time_t>((options_.timeoutSeconds - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  httplib::Result result = client.Post(address->path, batch.dump(), "application/json");
  if (!result || result->status < 200 || result->status >= 300) return false;
  WriteSent(last);
  {
    std::lock_guard lock(mutex_);
    acknowledged_ = last;
  }
  *sentSomething = true;
  return true;
}

void AnalyticsUploader::Run() {
  if (!ParseHttpAddress(url_)) {
    Log::Error("Analytics upload: \"" + url_ + "\" is not an http:// address; nothing is sent");
    return;
  }
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
    }
    bool sent = false;
    if (SendBatch(&sent)) {
      {
        std::lock_guard lock(mutex_);
        failures_ = 0;
      }
      // A full batch may have more behind it.
      if (!sent) Sleep(options_.pollSeconds);
      continue;
    }
    int failures;
    {
      std::lock_guard lock(mutex_);
      failures = ++failures_;
    }
    double delay = std::min(options_.maxRetrySeconds,
                            options_.firstRetrySeconds * std::pow(2.0, std::min(failures - 1, 30)));
    if (failures == 1)
      Log::Warning("Analytics upload: the collector did not take the events; retrying");
    Sleep(delay);
  }
}

}  // namespace engine
