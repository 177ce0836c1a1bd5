// Cost of recording an analytics event on the main thread, the way the game logs a level
// load: the event goes to the profile's log at once. With an upload address set, the
// upload worker reads the same log meanwhile; the frame must not feel it. The aim is a
// median under 20 microseconds in both cases.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/runner/temporary_folder.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/services/analytics_sink.h"
#include "engine/services/analytics_uploader.h"
#include "engine/services/services_config.h"
#include "game/services/firebase_manager.h"

namespace {

namespace fs = std::filesystem;

// A profile folder of the benchmark's own, removed afterwards.
class ScratchProfile {
 public:
  ScratchProfile()
      : folder_(piecewise::TemporaryFolder::Make("piecewise-analytics-bench", nullptr)) {}
  const fs::path& path() const { return folder_.path(); }

 private:
  piecewise::TemporaryFolder folder_;
};

void RecordEvents(benchmark::State& state, const std::string& uploadUrl) {
  engine::Log::SetEcho(false);
  ScratchProfile profile;
  engine::RuntimeOptions options;
  options.profileDir = profile.path();
  engine::Runtime rt(options);
  engine::ServicesConfig config;
  config.analyticsUploadUrl = uploadUrl;
  engine::ServicesConfig::SetCurrent(config);
  int level = 0;
  for (auto _ : state) piecewise::FirebaseManager::LogEvent("Chapter01_" + std::to_string(level++));
  rt.Quit();
}

void BM_RecordEvent(benchmark::State& state) {
  RecordEvents(state, "");
}

// Nothing listens at the address, so the worker keeps the log unsent and reads its next
// batch again at every retry.
void BM_RecordEventWhileUploadRetries(benchmark::State& state) {
  RecordEvents(state, "http://127.0.0.1:9/events");
}

BENCHMARK(BM_RecordEvent)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordEventWhileUploadRetries)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
