// The analytics log read in pieces: the first events after an acknowledged number found in
// a long log with lines that are not events, the last number read from the end, and the
// acknowledged events compacted away once the log passes its bound, with the numbering
// going on across a restart.

#include "engine/services/analytics_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/analytics_sink.h"
#include "engine/services/analytics_uploader.h"
#include "tests/store/store_test_support.h"

namespace analyticslogtest {
namespace {

namespace log = engine::analytics_log;
using engine::AnalyticsSink;

std::vector<std::uint64_t> Sequence(const std::vector<engine::AnalyticsEvent>& events) {
  std::vector<std::uint64_t> numbers;
  for (const auto& e : events) numbers.push_back(e.sequence);
  return numbers;
}

// Events 1..n, with a line that is no event after every 700th and a line cut short at the
// end.
std::filesystem::path LongLog(const store_test::TempDir& dir, int n) {
  const auto file = dir.path() / "analytics.jsonl";
  std::ofstream out(file, std::ios::binary);
  for (int s = 1; s <= n; ++s) {
    out << engine::ToJson(engine::AnalyticsEvent{static_cast<std::uint64_t>(s),
                                                 1700000000000,
                                                 s,
                                                 "Chapter01_" + std::to_string(s),
                                                 {}})
               .dump()
        << '\n';
    if (s % 700 == 0) out << "{\"oops\": true}\n";
  }
  out << "{\"seq\": 99999, \"time_";
  return file;
}

void WriteSent(const std::filesystem::path& profile, std::uint64_t sequence) {
  std::ofstream(profile / engine::AnalyticsUploader::kSentFileName) << sequence << '\n';
}

TEST(AnalyticsLogTest, TheEventsAfterAnAcknowledgedNumberAreFoundWithoutReadingTheWholeLog) {
  store_test::TempDir dir;
  const auto file = LongLog(dir, 6000);
  struct Case {
    std::uint64_t after;
    std::vector<std::uint64_t> expected;
  };
  const Case cases[] = {
      {0, {1, 2, 3}},
      {1, {2, 3, 4}},
      {699, {700, 701, 702}},
      {700, {701, 702, 703}},
      {3001, {3002, 3003, 3004}},
      {5998, {5999, 6000}},
      {6000, {}},
      {123456, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sequence(log::ReadAfter(file, c.after, 3).events), c.expected) << c.after;
  std::vector<std::string> problems;
  EXPECT_EQ(log::LastSequence(file, &problems), 6000u);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(file.string() + " line 6009: not JSON"), std::string::npos)
      << problems[0];
  EXPECT_EQ(log::LastSequence(dir.path() / "none.jsonl"), std::nullopt);
}

TEST(AnalyticsLogTest, AcknowledgedEventsAreCompactedAwayOnceTheLogPassesItsBound) {
  store_test::TempDir profile;
  const std::uintmax_t bound = 4000;
  {
    AnalyticsSink sink(profile.path(), bound);
    for (int i = 0; i < 20; ++i) sink.Record("Chapter01_" + std::to_string(i));
    EXPECT_EQ(AnalyticsSink::ReadLog(sink.file()).size(), 20u) << "nothing acknowledged yet";
    WriteSent(profile.path(), 30);
    for (int i = 20; i < 60; ++i) sink.Record("Chapter01_" + std::to_string(i));
    const auto kept = AnalyticsSink::ReadLog(sink.file());
    ASSERT_FALSE(kept.empty());
    EXPECT_GT(kept.front().sequence, 30u) << "acknowledged events are gone";
    EXPECT_EQ(kept.back().sequence, 60u) << "unsent events are all kept";
    EXPECT_EQ(Sequence(kept).size(), kept.back().sequence - kept.front().sequence + 1);
    EXPECT_LT(std::filesystem::file_size(sink.file()), 2 * bound);
    WriteSent(profile.path(), 60);
  }
  // Larger than a smaller bound at the next start, and all of it acknowledged.
  ASSERT_GT(std::filesystem::file_size(profile.path() / AnalyticsSink::kFileName), 1000u);
  AnalyticsSink sink(profile.path(), 1000);
  EXPECT_LT(std::filesystem::file_size(sink.file()), 200u) << "only the last line is kept";
  EXPECT_EQ(sink.Record("Chapter01_60").sequence, 61u) << "the numbering goes on";
}

}  // namespace
}  // namespace analyticslogtest
