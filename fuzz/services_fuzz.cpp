// The services settings: any bytes as services.json.

#include "engine/services/services_config.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path file = fuzz::Scratch() / "services.json";
  fuzz::WriteFile(file, data, size);
  std::vector<std::string> problems;
  const engine::ServicesConfig config = engine::ServicesConfig::Load(file, &problems);
  // An empty list passes: a setting may be accepted without a problem.
  for (const std::string& problem : problems)
    fuzz::Require(problem.find("services.json") != std::string::npos,
                  "a problem names the file: " + problem);
  // Both ends are allowed, so 0 and 1 pass and 1.5 aborts. A NaN fails both comparisons and aborts
  // too.
  fuzz::Require(config.ads.fillRate >= 0 && config.ads.fillRate <= 1, "the fill rate is a chance");
  return 0;
}
