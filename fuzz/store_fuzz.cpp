// The key-value store opened on a save file of fuzzed bytes: whatever the file holds, the
// store opens, reads, takes a write and keeps it across a reopening.

#include "engine/store/key_value_store.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path profile = fuzz::Scratch() / "profile";
  std::error_code ec;
  std::filesystem::remove_all(profile, ec);
  std::filesystem::create_directories(profile, ec);
  fuzz::WriteFile(profile / "save.db", data, size);

  const engine::StoreOpenOptions options{std::chrono::milliseconds(100)};
  bool kept = false;  // written to the file
  {
    engine::KeyValueStore store(profile, options);
    for (const engine::StoreEntry& entry : store.All()) store.Has(entry.key);
    store.GetString("level");
    store.GetFloat("level");
    const bool written = store.SetInt("fuzz", 7);
    if (written) fuzz::Require(store.GetInt("fuzz") == 7, "a committed write reads back");
    const engine::StoreOpenState state = store.OpenState();
    fuzz::Require(state != engine::StoreOpenState::Locked, "nothing else holds the file");
    if (state == engine::StoreOpenState::Clean || state == engine::StoreOpenState::MovedAside) {
      fuzz::Require(written, "a store that opened writable takes a write: " + store.OpenProblem());
      kept = true;
    }
  }
  if (kept) {
    engine::KeyValueStore again(profile, options);
    fuzz::Require(again.GetInt("fuzz") == 7,
                  "a committed write outlives the store: " + again.OpenProblem());
  }
  return 0;
}
