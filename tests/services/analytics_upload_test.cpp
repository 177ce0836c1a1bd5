// The analytics upload against a real collector on 127.0.0.1: batches in order, the
// acknowledged number kept across restarts (nothing lost, nothing twice), a collector that
// fails, answers slowly or is not there, and a game with no address sending nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime.h"
#include "engine/scene/field_codec.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/analytics_uploader.h"
#include "engine/services/services_config.h"
#include "tests/services/http_test_server.h"
#include "tests/store/store_test_support.h"

namespace uploadtest {
namespace {

using engine::AnalyticsSink;
using engine::AnalyticsUploader;

// What the collector was sent: the sequence numbers of each accepted POST, in order.
class Collector {
 public:
  // `fail(n)`: the answer to the n-th POST (1-based) when it is not plain acceptance.
  explicit Collector(std::function<httptest::Answer(int)> answer = {})
      : server_([this, answer](const httptest::Request& r) { return Take(r, answer); }) {}
  std::string Address() const { return server_.Address("/events"); }
  std::vector<std::vector<std::uint64_t>> Accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  std::vector<std::uint64_t> AllAccepted() const {
    std::vector<std::uint64_t> all;
    for (const auto& batch : Accepted()) all.insert(all.end(), batch.begin(), batch.end());
    return all;
  }
  int posts() const { return posts_; }

 private:
  httptest::Answer Take(const httptest::Request& r,
                        const std::function<httptest::Answer(int)>& answer) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/events");
    int n = ++posts_;
    httptest::Answer a = answer ? answer(n) : httptest::Answer{};
    if (a.status == 200 && a.delaySeconds == 0) {
      engine::Json body = engine::Json::parse(r.body, nullptr, false);
      EXPECT_TRUE(body.is_array()) << r.body;
      std::vector<std::uint64_t> batch;
      for (const auto& e : body) batch.push_back(e["seq"].get<std::uint64_t>());
      std::lock_guard lock(mutex_);
      accepted_.push_back(batch);
    }
    return a;
  }

  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint64_t>> accepted_;
  std::atomic<int> posts_{0};
  httptest::TestServer server_;
};

engine::UploadOptions Quick() {
  engine::UploadOptions o;
  o.batchSize = 2;
  o.pollSeconds = 0.02;
  o.firstRetrySeconds = 0.02;
  o.maxRetrySeconds = 0.1;
  o.timeoutSeconds = 0.3;
  return o;
}

bool Eventually(const std::function<bool()>& done, double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

void RecordN(AnalyticsSink& sink, int n) {
  for (int i = 0; i < n; ++i) sink.Record("Chapter01_" + std::to_string(i));
}

std::vector<std::uint64_t> Range(std::uint64_t from, std::uint64_t to) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t s = from; s <= to; ++s) out.push_back(s);
  return out;
}

TEST(AnalyticsUploadTest, SendsInBatchesAndARestartSendsOnlyWhatWasNotAcknowledged) {
  store_test::TempDir profile;
  Collector collector;
  {
    AnalyticsSink sink(profile.path());
    RecordN(sink, 5);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 5; }));
    EXPECT_EQ(collector.Accepted(), (std::vector<std::vector<std::uint64_t>>{{1, 2}, {3, 4}, {5}}));
  }
  EXPECT_EQ(AnalyticsUploader::ReadSent(profile.path() / AnalyticsSink::kFileName), 5u);
  AnalyticsSink sink(profile.path());
  RecordN(sink, 2);
  AnalyticsUploader again(sink.file(), collector.Address(), Quick());
  ASSERT_TRUE(Eventually([&] { return again.Acknowledged() == 7; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 7)) << "each event once, in order";
  RecordN(sink, 1);
  again.Wake();
  ASSERT_TRUE(Eventually([&] { return again.Acknowledged() == 8; }));
}

TEST(AnalyticsUploadTest, AFailingOrSlowCollectorGetsEveryEventOnceInTheEnd) {
  struct Case {
    const char* name;
    httptest::Answer bad;
  };
  const Case cases[] = {
      {"server error", {500, "down"}},
      {"not found", {404, ""}},
      {"slow", {200, "", 0.6}},
  };
  for (const Case& c : cases) {
    store_test::TempDir profile;
    Collector collector([&](int n) { return n <= 3 ? c.bad : httptest::Answer{}; });
    AnalyticsSink sink(profile.path());
    RecordN(sink, 3);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 3; })) << c.name;
    EXPECT_EQ(collector.AllAccepted(), Range(1, 3)) << c.name;
    EXPECT_GE(collector.posts(), 5) << c.name << ": three refused, then two batches";
  }
}

TEST(AnalyticsUploadTest, EventsRecordedWhileTheCollectorIsAbsentAreSentLater) {
  store_test::TempDir profile;
  AnalyticsSink sink(profile.path());
  RecordN(sink, 3);
  {
    AnalyticsUploader uploader(sink.file(), httptest::UnreachableAddress() + "events", Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.failures() >= 3; }));
    EXPECT_EQ(uploader.Acknowledged(), 0u);
  }
  EXPECT_EQ(AnalyticsUploader::ReadSent(sink.file()), 0u);
  EXPECT_EQ(AnalyticsSink::ReadLog(sink.file()).size(), 3u) << "the events stay recorded";
  Collector collector;
  AnalyticsUploader later(sink.file(), collector.Address(), Quick());
  ASSERT_TRUE(Eventually([&] { return later.Acknowledged() == 3; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 3));
}

TEST(AnalyticsUploadTest, OnlyAConfiguredAddressStartsTheUpload) {
  store_test::TempDir profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  {
    engine::Runtime rt(options);
    engine::ServicesConfig::SetCurrent(engine::ServicesConfig{});
    AnalyticsSink::Current().Record("Chapter01_0");
    EXPECT_EQ(rt.service<AnalyticsUploader>(), nullptr) << "nothing leaves the machine";
  }
  Collector collector;
  engine::Runtime rt(options);
  engine::ServicesConfig config;
  config.analyticsUploadUrl = collector.Address();
  engine::ServicesConfig::SetCurrent(config);
  AnalyticsSink::Current().Record("Chapter01_1");
  AnalyticsUploader* uploader = rt.service<AnalyticsUploader>();
  ASSERT_NE(uploader, nullptr);
  uploader->Wake();
  ASSERT_TRUE(Eventually([&] { return uploader->Acknowledged() == 2; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 2)) << "the earlier run's event too";
}

}  // namespace
}  // namespace uploadtest
