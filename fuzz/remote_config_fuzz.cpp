// The remote configuration's answer: any bytes as the answer of a "file:" source, fetched,
// activated twice (the second time against the first) and read the way the game reads it.

#include "engine/services/remote_config_client.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path file = fuzz::Scratch() / "remote_config.json";
  fuzz::WriteFile(file, data, size);
  engine::RemoteConfigClient client("file:" + file.string());
  for (int round = 0; round < 2; ++round) {
    bool fetched = false;
    client.Fetch([&](engine::FetchTaskOutcome outcome) {
      fetched = outcome == engine::FetchTaskOutcome::Completed;
    });
    const engine::FetchRecord record = client.LastFetch();
    fuzz::Require(fetched == (record.status == engine::FetchStatus::Success),
                  "the fetch's outcome and its record agree");
    client.Activate(nullptr);
  }
  std::string error;
  const std::optional<std::int64_t> interval = client.GetInt("Inter_time", &error);
  fuzz::Require(interval.has_value() == error.empty(), "an integer or a reason: " + error);
  client.GetString("Inter_time");
  return 0;
}
