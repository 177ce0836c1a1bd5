// The analytics upload against a real collector on 127.0.0.1: batches in order, the
// acknowledged number kept across restarts (nothing lost, nothing twice), a collector that
// fails, answers slowly, refuses a batch for good, answers without end or is not there,
// the installation beside every event, a deleted log, closing with a POST in flight, and
// a game with no address sending nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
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
  // Returns a copy made under the lock, because the server's handler may add a batch while the
  // test is reading.
  std::vector<std::vector<std::uint64_t>> Accepted() const {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  // Takes no lock itself: Accepted() does, and locking the same std::mutex twice on one thread is
  // undefined behaviour.
  std::vector<std::uint64_t> AllAccepted() const {
    std::vector<std::uint64_t> all;
    for (const auto& batch : Accepted()) all.insert(all.end(), batch.begin(), batch.end());
    return all;
  }
  // Needs no lock because the counter is atomic. It counts every POST that arrived, refused ones
  // included, so it can be larger than the number of accepted batches.
  int posts() const { return posts_; }
  std::set<std::string> Installations() const {
    std::lock_guard lock(mutex_);
    return installations_;
  }

 private:
  // Runs as the server's handler for each request. It numbers the POST, asks the test's function
  // for the answer, and records the batch only if that answer should count as an acknowledgement.
  httptest::Answer Take(const httptest::Request& r,
                        const std::function<httptest::Answer(int)>& answer) {
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/events");
    int n = ++posts_;
    httptest::Answer a = answer ? answer(n) : httptest::Answer{};
    // With exceptions turned off, a malformed body becomes a discarded value, which fails the
    // array check below instead of throwing inside the server's handler.
    engine::Json body = engine::Json::parse(r.body, nullptr, false);
    EXPECT_TRUE(body.is_array()) << r.body;
    std::lock_guard lock(mutex_);
    // Gathered before the answer is looked at, so refused batches count too. dump() keeps the JSON
    // quotes, and a comparison has to use the same form.
    for (const auto& e : body)
      if (e.contains("installation")) installations_.insert(e["installation"].dump());
    // Status 200 is not enough. The uploader is expected to drop an answer that comes late,
    // trickles in, never ends or is too large, and to send the batch again; recording it here as
    // well would show its events twice.
    const bool plain = a.delaySeconds == 0 && a.secondsPerByte == 0 && !a.endless &&
                       a.body.size() < engine::AnalyticsUploader::kMaxAnswerBytes;
    if (a.status == 200 && plain) {
      std::vector<std::uint64_t> batch;
      for (const auto& e : body) batch.push_back(e["seq"].get<std::uint64_t>());
      accepted_.push_back(batch);
    }
    return a;
  }

  mutable std::mutex mutex_;
  std::vector<std::vector<std::uint64_t>> accepted_;
  std::set<std::string> installations_;
  std::atomic<int> posts_{0};
  // Declared last so that it is built after, and destroyed before, the mutex and containers its
  // handler uses.
  httptest::TestServer server_;
};

// Short waits keep the tests quick. A batch size of 2 makes the split predictable: 5 events go out
// as 2, 2 and 1.
engine::UploadOptions Quick() {
  engine::UploadOptions o;
  o.batchSize = 2;
  o.pollSeconds = 0.02;
  o.firstRetrySeconds = 0.02;
  o.maxRetrySeconds = 0.1;
  o.timeoutSeconds = 0.3;
  return o;
}

// Polls every 5 ms, since the upload runs beside the test. The last call after the deadline
// catches a condition that came true during the final sleep.
bool Eventually(const std::function<bool()>& done, double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

// The names start again from 0 at each call; the tests tell events apart by the sequence numbers
// the sink gives them.
void RecordN(AnalyticsSink& sink, int n) {
  for (int i = 0; i < n; ++i) sink.Record("Chapter01_" + std::to_string(i));
}

// Both ends are included: Range(3, 5) is 3, 4, 5.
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
    // Started after all five events are in the log. Had it been running meanwhile, it could have
    // sent a batch before the second event arrived, and the exact split below would not be
    // certain.
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 5; }));
    EXPECT_EQ(collector.Accepted(), (std::vector<std::vector<std::uint64_t>>{{1, 2}, {3, 4}, {5}}));
  }
  // Read from the disk after the uploader is gone, which is what the next launch will find.
  // ReadSent takes the path of the log, not that of the file holding the number.
  EXPECT_EQ(AnalyticsUploader::ReadSent(profile.path() / AnalyticsSink::kFileName), 5u);
  AnalyticsSink sink(profile.path());
  RecordN(sink, 2);
  AnalyticsUploader again(sink.file(), collector.Address(), Quick());
  ASSERT_TRUE(Eventually([&] { return again.Acknowledged() == 7; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 7)) << "each event once, in order";
  // Recorded while the uploader is already running and idle, unlike the backlog it found at its
  // start.
  RecordN(sink, 1);
  again.Wake();
  ASSERT_TRUE(Eventually([&] { return again.Acknowledged() == 8; }));
}

// Both texts must be in the same log line. The empty default for b is found in every line, so a
// call with one argument tests a alone.
bool Logged(const std::string& a, const std::string& b = {}) {
  for (const auto& line : engine::Log::Lines())
    if (line.text.find(a) != std::string::npos && line.text.find(b) != std::string::npos)
      return true;
  return false;
}

TEST(AnalyticsUploadTest, AFailingOrSlowCollectorGetsEveryEventOnceInTheEnd) {
  struct Case {
    const char* name;
    httptest::Answer bad;
    const char* warning;
  };
  // These answers are temporary failures: 408 and 429 are retried although they are 4xx codes. The
  // slow answer takes 2.5 s against a deadline of 1 s, so its status 200 never counts.
  const Case cases[] = {
      {"server error", {500, "down"}, "(HTTP 500); retrying"},
      {"request timeout", {408, ""}, "(HTTP 408); retrying"},
      {"too many requests", {429, ""}, "(HTTP 429); retrying"},
      {"slow", {200, "", 2.5}, "no complete answer within 1 s"},
  };
  // A deadline well above a good answer's time even on a busy machine, so that only the
  // slow answers miss it.
  engine::UploadOptions options = Quick();
  options.timeoutSeconds = 1;
  for (const Case& c : cases) {
    engine::Log::Clear();
    store_test::TempDir profile;
    // POSTs 1 to 3 all carry events 1 and 2 and fail; POST 4 delivers them and POST 5 delivers
    // event 3.
    Collector collector([&](int n) { return n <= 3 ? c.bad : httptest::Answer{}; });
    AnalyticsSink sink(profile.path());
    RecordN(sink, 3);
    AnalyticsUploader uploader(sink.file(), collector.Address(), options);
    // The slow case alone spends three deadlines of 1 s before its first success, hence the longer
    // limit of 15 s.
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 3; }, 15)) << c.name;
    EXPECT_EQ(collector.AllAccepted(), Range(1, 3)) << c.name;
    EXPECT_GE(collector.posts(), 5) << c.name << ": three refused, then two batches";
    EXPECT_TRUE(Logged("Analytics upload: ", c.warning)) << c.name;
  }
}

TEST(AnalyticsUploadTest, ABatchRefusedForGoodIsSetAsideAndTheNextOnesGoOn) {
  // Unlike 408 and 429, these codes mean that sending the same batch again would not help, so a
  // retry would block the events behind it.
  for (int status : {400, 404, 413}) {
    engine::Log::Clear();
    store_test::TempDir profile;
    // Only the first POST, with events 1 and 2, is refused. Events 3 and 4 go in the second and
    // event 5 in the third.
    Collector collector([&](int n) {
      return n == 1 ? httptest::Answer{status, "no"} : httptest::Answer{};
    });
    AnalyticsSink sink(profile.path());
    RecordN(sink, 5);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    // The acknowledged number reaches 5 although the collector never accepted 1 and 2: it marks
    // how far the uploader is done, not what was delivered.
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 5; })) << status;
    EXPECT_EQ(collector.AllAccepted(), Range(3, 5)) << status;
    EXPECT_EQ(collector.posts(), 3) << status << ": the refused batch is not sent again";
    // The file of refused events has the format of the log, so the same reader can load it.
    const auto aside =
        AnalyticsSink::ReadLog(profile.path() / AnalyticsUploader::kRejectedFileName);
    ASSERT_EQ(aside.size(), 2u) << status;
    EXPECT_EQ(aside[0].sequence, 1u);
    EXPECT_EQ(aside[1].sequence, 2u);
    // Each matching line adds 1; the batch must give one warning, not one for each event in it.
    int warnings = 0;
    for (const auto& line : engine::Log::Lines())
      warnings += line.text.find("refused events 1 to 2 with HTTP " + std::to_string(status)) !=
                  std::string::npos;
    EXPECT_EQ(warnings, 1) << status;
    EXPECT_EQ(AnalyticsSink::ReadLog(sink.file()).size(), 5u) << "the log itself keeps them";
  }
}

TEST(AnalyticsUploadTest, AnOversizedOrEndlessAcknowledgementIsDroppedAndTheBatchGoesAgain) {
  struct Case {
    const char* name;
    httptest::Answer bad;
    const char* logged;
  };
  // The first body is 102400 bytes, over the limit of 65536. The last is 19 bytes at 0.1 s each,
  // about 1.9 s in all: every byte comes well within 0.3 s, so the deadline has to cover the whole
  // answer.
  const Case cases[] = {
      {"huge", {200, std::string(100 * 1024, 'x')}, "is larger than 65536 bytes; dropped"},
      {"endless", {200, "", 0, 0, true}, "is larger than 65536 bytes; dropped"},
      {"a byte at a time", {200, "accepted, thank you", 0, 0.1}, "no complete answer within 0.3 s"},
  };
  for (const Case& c : cases) {
    engine::Log::Clear();
    store_test::TempDir profile;
    Collector collector([&](int n) { return n == 1 ? c.bad : httptest::Answer{}; });
    AnalyticsSink sink(profile.path());
    RecordN(sink, 2);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 2; })) << c.name;
    // Both events fit in one batch, so two POSTs mean one dropped answer and one repeat.
    EXPECT_EQ(collector.posts(), 2) << c.name;
    EXPECT_EQ(collector.AllAccepted(), Range(1, 2)) << c.name;
    EXPECT_TRUE(Logged("Analytics upload: ", c.logged)) << c.name;
  }
}

TEST(AnalyticsUploadTest, EveryEventCarriesTheInstallationKeptInTheProfile) {
  store_test::TempDir profile, other;
  Collector collector;
  // Three launches: two on the same profile, then one on another. Each pass destroys its uploader
  // and sink before the next begins.
  for (const auto* dir : {&profile, &profile, &other}) {
    AnalyticsSink sink(dir->path());
    RecordN(sink, 3);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    // The target is the sink's last number because the numbering goes on within a profile: 3, then
    // 6, then 3 again for the other one.
    ASSERT_TRUE(
        Eventually([&] { return uploader.Acknowledged() == sink.Events().back().sequence; }));
  }
  std::string kept;
  // Reading with >> stops at white space, so a line end in the file does not count towards the
  // length.
  std::ifstream(profile.path() / "installation_id") >> kept;
  EXPECT_EQ(kept.size(), 36u) << kept;
  const std::set<std::string> seen = collector.Installations();
  EXPECT_EQ(seen.size(), 2u) << "one per profile, the same across launches";
  // Dumped as JSON to get the same quoted text that the collector stored.
  EXPECT_EQ(seen.count(engine::Json(kept).dump()), 1u);
  EXPECT_EQ(collector.AllAccepted().size(), 9u) << "every event had one";
}

TEST(AnalyticsUploadTest, EventsLoggedAfterTheLogWasDeletedAreSent) {
  store_test::TempDir profile;
  Collector collector;
  {
    AnalyticsSink sink(profile.path());
    RecordN(sink, 3);
    AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
    ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 3; }));
  }
  // Only the log goes; the acknowledged number 3 stays in the profile. If the numbering began
  // again at 1, the new events would lie below it and be skipped as already sent, so they must
  // become 4 and 5.
  std::filesystem::remove(profile.path() / AnalyticsSink::kFileName);
  engine::Log::Clear();
  AnalyticsSink sink(profile.path());
  EXPECT_TRUE(Logged("the log was deleted or replaced"));
  RecordN(sink, 2);
  AnalyticsUploader uploader(sink.file(), collector.Address(), Quick());
  ASSERT_TRUE(Eventually([&] { return uploader.Acknowledged() == 5; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 5)) << "new numbers, never taken for old ones";
}

TEST(AnalyticsUploadTest, ClosingDoesNotWaitForAPostInFlightAndItsEventsGoNextTime) {
  store_test::TempDir profile;
  std::atomic<bool> released{false};
  std::atomic<bool> heldUntilReleased{false};
  std::atomic<int> posts{0};
  // Holds the POST until the test releases it or 8 s have passed. Had the uploader's destructor
  // waited for the answer, the handler would have given up with released still false, and
  // heldUntilReleased would stay false.
  httptest::TestServer hanging([&](const httptest::Request&) {
    ++posts;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!released && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    heldUntilReleased = released.load();
    return httptest::Answer{};
  });
  AnalyticsSink sink(profile.path());
  RecordN(sink, 2);
  {
    engine::UploadOptions patient = Quick();
    // Longer than the 8 s the handler holds on, so the uploader's own deadline cannot be what ends
    // the POST.
    patient.timeoutSeconds = 30;
    AnalyticsUploader uploader(sink.file(), hanging.Address("/events"), patient);
    // Waits until the POST has reached the server; otherwise the uploader might be closed before
    // it sent anything.
    ASSERT_TRUE(Eventually([&] { return posts == 1; }));
  }
  // Released before Stop so that the handler can leave its loop; the flag is read only once the
  // server has been stopped.
  released = true;
  hanging.Stop();
  EXPECT_TRUE(heldUntilReleased) << "the uploader was gone while the collector held the POST";
  EXPECT_EQ(AnalyticsUploader::ReadSent(sink.file()), 0u) << "nothing is marked sent";
  Collector collector;
  AnalyticsUploader next(sink.file(), collector.Address(), Quick());
  ASSERT_TRUE(Eventually([&] { return next.Acknowledged() == 2; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 2));
}

TEST(AnalyticsUploadTest, EventsRecordedWhileTheCollectorIsAbsentAreSentLater) {
  store_test::TempDir profile;
  AnalyticsSink sink(profile.path());
  RecordN(sink, 3);
  {
    AnalyticsUploader uploader(sink.file(), httptest::UnreachableAddress() + "events", Quick());
    // Three failures show that it keeps trying, and that none of them moves the acknowledged
    // number.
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
    // An empty configuration is set outright, so the result does not depend on the settings of the
    // machine running the test.
    engine::ServicesConfig::SetCurrent(engine::ServicesConfig{});
    AnalyticsSink::Current().Record("Chapter01_0");
    EXPECT_EQ(rt.service<AnalyticsUploader>(), nullptr) << "nothing leaves the machine";
  }
  // Declared before the runtime and so destroyed after it: the collector is still there while the
  // runtime and its uploader shut down.
  Collector collector;
  engine::Runtime rt(options);
  engine::ServicesConfig config;
  config.analyticsUploadUrl = collector.Address();
  engine::ServicesConfig::SetCurrent(config);
  AnalyticsSink::Current().Record("Chapter01_1");
  AnalyticsUploader* uploader = rt.service<AnalyticsUploader>();
  ASSERT_NE(uploader, nullptr);
  uploader->Wake();
  // The first run's event is number 1 and was never sent; this run's is number 2, so reaching 2
  // covers both.
  ASSERT_TRUE(Eventually([&] { return uploader->Acknowledged() == 2; }));
  EXPECT_EQ(collector.AllAccepted(), Range(1, 2)) << "the earlier run's event too";
}

}  // namespace
}  // namespace uploadtest
