// The remote configuration's answer: any bytes as the answer of a "file:" source, fetched
// and activated twice (the second time against the first) on the fetch's worker thread, the
// way the game does, and read the way the game reads it.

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
      if (client.LastFetch().status == engine::FetchStatus::Success) client.Activate(nullptr);
    });
    // A "file:" fetch has reported by the time Fetch returns.
    fuzz::Require(fetched == (client.LastFetch().status == engine::FetchStatus::Success),
                  "the fetch's outcome and its record agree");
  }
  std::string error;
  const std::optional<std::int64_t> interval = client.GetInt("Inter_time", &error);
  fuzz::Require(interval.has_value() == error.empty(), "an integer or a reason: " + error);
  client.GetString("Inter_time");
  return 0;
}
