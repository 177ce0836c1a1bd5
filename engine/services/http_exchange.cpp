#include "engine/services/http_exchange.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Shuts the client's connection once the deadline passes, until the request returns. A
// stop that comes while the client is still connecting finds no socket yet, so it is
// repeated until the request gives up.
class Watchdog {
 public:
  Watchdog(httplib::Client& client, Clock::time_point deadline)
      : thread_([this, &client, deadline] {
          std::unique_lock lock(mutex_);
          if (cv_.wait_until(lock, deadline, [this] { return done_; })) return;
          expired_ = true;
          while (!done_) {
            client.stop();
            cv_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; });
          }
        }) {}
  ~Watchdog() { Finish(); }
  // True when the deadline passed before the request returned.
  bool Finish() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    return expired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  bool expired_ = false;
  std::thread thread_;
};

HttpOutcome Exchange(const HttpAddress& address, httplib::Request request,
                     const HttpLimits& limits) {
  HttpOutcome out;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(limits.totalSeconds));
  httplib::Client client(address.origin);
  auto seconds = static_cast<time_t>(limits.totalSeconds);
  auto micros = static_cast<time_t>((limits.totalSeconds - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  request.path = address.path;
  request.content_receiver = [&out, &limits](const char* data, std::size_t size, std::uint64_t,
                                             std::uint64_t) {
    if (out.body.size() + size > limits.maxBodyBytes) {
      out.tooLarge = true;
      return false;
    }
    out.body.append(data, size);
    return true;
  };
  httplib::Response response;
  httplib::Error error = httplib::Error::Success;
  Watchdog watchdog(client, deadline);
  bool sent = client.send(request, response, error);
  // The client's own read timeout can notice the deadline before the watchdog wakes on a
  // busy machine: a request that failed once the deadline had passed missed it all the same.
  const bool expired =
      watchdog.Finish() || (!sent && Clock::now() + std::chrono::milliseconds(20) >= deadline);
  out.status = response.status > 0 ? response.status : 0;
  if (out.tooLarge) {
    out.body.clear();
    out.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
  } else if (expired) {
    out.body.clear();
    std::ostringstream text;
    text << "no complete answer within " << limits.totalSeconds << " s";
    out.error = text.str();
  } else if (!sent) {
    out.status = 0;
    out.error = httplib::to_string(error);
  }
  return out;
}

}  // namespace

HttpOutcome HttpGet(const HttpAddress& address, const HttpLimits& limits) {
  httplib::Request request;
  request.method = "GET";
  return Exchange(address, std::move(request), limits);
}

HttpOutcome HttpPost(const HttpAddress& address, const std::string& body,
                     const std::string& contentType, const HttpLimits& limits) {
  httplib::Request request;
  request.method = "POST";
  request.body = body;
  request.set_header("Content-Type", contentType);
  return Exchange(address, std::move(request), limits);
}

}  // namespace engine
