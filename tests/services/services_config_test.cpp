// The service settings file: every key read, and a missing, malformed or partly wrong file
// giving the built-in defaults with one error naming the file and the place.

#include "engine/services/services_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/store/store_test_support.h"

namespace configtest {
namespace {

using engine::ServicesConfig;

// Ties the test to the shipped settings: a changed default there must be changed here as well. The
// ad unit is checked by its length alone, so another one of 16 characters passes.
TEST(ServicesConfigTest, TheShippedFileIsReadWithoutProblems) {
  std::vector<std::string> problems;
  ServicesConfig c =
      ServicesConfig::Load(std::string(PIECEWISE_CONTENT_DIR) + "/config/services.json", &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(c.interstitialAdUnitId.size(), 16u);
  EXPECT_EQ(c.userId, "USER_ID");
  EXPECT_TRUE(c.analyticsUploadUrl.empty()) << "nothing leaves the machine by default";
  EXPECT_EQ(c.remoteConfigSource, "file:config/remote_defaults.json");
}

// A file that cannot be parsed gives the defaults throughout, while one bad value costs only
// itself. A fill rate of 7 is refused and stays 1.0, yet the ad unit after it is read; in the last
// case the bad ad unit comes first and the 0.25 is still taken.
TEST(ServicesConfigTest, BadFilesAndValuesKeepTheDefaultsAndNameThePlace) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* problem;
    double fillRate;
    std::string rewardedUnit;
  };
  const Case cases[] = {
      {nullptr, "cannot be read; the built-in service settings are used", 1.0, ""},
      {"{\"ads\": ", "not valid JSON at line 1, column", 1.0, ""},
      {"[1]", "top level: not an object", 1.0, ""},
      {R"({"simulated_ads": {"fill_rate": 7}, "ads": {"rewarded_ad_unit": "abcdef0123456789"}})",
       "simulated_ads.fill_rate: not a number in [0", 1.0, "abcdef0123456789"},
      {R"({"ads": {"rewarded_ad_unit": 5}, "simulated_ads": {"fill_rate": 0.25}})",
       "ads.rewarded_ad_unit: not a string; the default is kept", 0.25, ""},
  };
  for (const Case& c : cases) {
    store_test::TempDir dir;
    std::filesystem::path file = dir.path() / "services.json";
    // With a null text the folder exists but the file does not.
    if (c.text) std::ofstream(file) << c.text;
    engine::Log::Clear();
    std::vector<std::string> problems;
    ServicesConfig config = ServicesConfig::Load(file, &problems);
    // Exactly one problem is expected, so a single fault must not be reported twice or set off
    // others.
    ASSERT_EQ(problems.size(), 1u) << (c.text ? c.text : "no file");
    EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_DOUBLE_EQ(config.ads.fillRate, c.fillRate);
    EXPECT_EQ(config.rewardedAdUnitId, c.rewardedUnit);
    // The problem goes to the log as well as to the caller's list, and there too only once.
    int errors = 0;
    for (const auto& line : engine::Log::Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
  }
}

// Counts the lines of one level since the last Clear, so each case clears the log before it loads.
int LogLines(engine::LogLevel level) {
  int n = 0;
  for (const auto& line : engine::Log::Lines()) n += line.level == level;
  return n;
}

TEST(ServicesConfigTest, AFileThatCannotBeUsedIsNamedForWhatItIs) {
  // An empty text marks the case where a folder takes the file's name. In the nested text the
  // object is level 1 and the first bracket, at column 9, is level 2, so level 129 is at 9 + 127 =
  // 136. The parser has to stop there and not follow all 100000 brackets.
  const std::pair<std::string, std::string> cases[] = {
      {"", "services.json: is a folder, not a file; the built-in service settings are used"},
      {"{\"simulated_ads\":\n {\"fill_rate\": 1e400}}",
       "services.json: not valid JSON at line 2, column"},
      {"{\"ads\": " + std::string(100000, '['),
       "services.json: not valid JSON at line 1, column 136: nested more than 128 deep"},
  };
  for (const auto& [text, problem] : cases) {
    store_test::TempDir dir;
    const std::filesystem::path file = dir.path() / "services.json";
    if (text.empty())
      std::filesystem::create_directory(file);
    else
      std::ofstream(file) << text;
    engine::Log::Clear();
    std::vector<std::string> problems;
    ServicesConfig config = ServicesConfig::Load(file, &problems);
    ASSERT_EQ(problems.size(), 1u) << problem;
    EXPECT_NE(problems[0].find(problem), std::string::npos) << problems[0];
    EXPECT_DOUBLE_EQ(config.ads.fillRate, 1.0);
    // An empty loadedFrom tells the caller that the settings are the built-in ones.
    EXPECT_TRUE(config.loadedFrom.empty());
    EXPECT_EQ(LogLines(engine::LogLevel::Error), 1);
  }
}

// A misspelt key must neither stop the load nor pass unnoticed. The setting it was meant for keeps
// its default, here an empty interstitial ad unit, and the log gets a warning and no error.
TEST(ServicesConfigTest, AnUnknownKeyIsAWarningNamingTheFileAndTheKey) {
  store_test::TempDir dir;
  const std::filesystem::path file = dir.path() / "services.json";
  std::ofstream(file) << R"({"ads": {"interstitial_ad_unt": "0000000000000101",
                                    "rewarded_ad_unit": "abcdef0123456789"},
                           "simulated_ads": {"fill_rate": 0.5, "fillrate": 0.25},
                           "remote_configs": "file:x.json"})";
  engine::Log::Clear();
  std::vector<std::string> problems;
  ServicesConfig config = ServicesConfig::Load(file, &problems);
  EXPECT_EQ(config.rewardedAdUnitId, "abcdef0123456789") << "the known keys are still read";
  EXPECT_DOUBLE_EQ(config.ads.fillRate, 0.5);
  EXPECT_TRUE(config.interstitialAdUnitId.empty());
  // Listed in the order of the problems: the top level first, then the keys inside each section.
  // This is not their order in the file, where "remote_configs" comes last.
  const char* keys[] = {"remote_configs", "ads.interstitial_ad_unt", "simulated_ads.fillrate"};
  ASSERT_EQ(problems.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The message starts with the file, then the key with its section in front, so the place can
    // be found from the log alone.
    EXPECT_NE(problems[i].find(file.string() + ": " + keys[i] + ": not a known key"),
              std::string::npos)
        << problems[i];
  }
  EXPECT_NE(problems[1].find("interstitial_ad_unit"), std::string::npos)
      << "the known keys are listed";
  EXPECT_EQ(LogLines(engine::LogLevel::Warning), 3);
  EXPECT_EQ(LogLines(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace configtest
