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

TEST(ServicesConfigTest, BadFilesAndValuesKeepTheDefaultsAndNameThePlace) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* problem;
    double fillRate;
    std::string rewardedUnit;
  };
  const Case cases[] = {
      {nullptr, "cannot be read; the built-in service settings are used", 1.0, ""},
      {"{\"ads\": ", "not valid JSON; the built-in service settings are used", 1.0, ""},
      {"[1]", "top level: not an object", 1.0, ""},
      {R"({"simulated_ads": {"fill_rate": 7}, "ads": {"rewarded_ad_unit": "abcdef0123456789"}})",
       "simulated_ads.fill_rate: not a number in [0", 1.0, "abcdef0123456789"},
      {R"({"ads": {"rewarded_ad_unit": 5}, "simulated_ads": {"fill_rate": 0.25}})",
       "ads.rewarded_ad_unit: not a string; the default is kept", 0.25, ""},
  };
  for (const Case& c : cases) {
    store_test::TempDir dir;
    std::filesystem::path file = dir.path() / "services.json";
    if (c.text) std::ofstream(file) << c.text;
    engine::Log::Clear();
    std::vector<std::string> problems;
    ServicesConfig config = ServicesConfig::Load(file, &problems);
    ASSERT_EQ(problems.size(), 1u) << (c.text ? c.text : "no file");
    EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_DOUBLE_EQ(config.ads.fillRate, c.fillRate);
    EXPECT_EQ(config.rewardedAdUnitId, c.rewardedUnit);
    int errors = 0;
    for (const auto& line : engine::Log::Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
  }
}

}  // namespace
}  // namespace configtest
