// What the analytics log and the network cost the player, from process start to exit of
// the program built next to this benchmark (../app/piecewise) or named by $PIECEWISE_BIN:
//   - to the first level playable ("start_game") with an empty analytics log and with one
//     of 300,000 events (about 63 MB): the aim is the long log within 1.2x of the empty one;
//   - a short headless run whose collector, or whose remote configuration server, takes
//     the request and never answers, against the same run with neither configured: the
//     aim is an exit within half a second of the plain run.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/temporary_folder.h"
#include "engine/services/analytics_event.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ProgramPath() {
  if (const char* given = std::getenv("PIECEWISE_BIN"); given && *given) return given;
  std::error_code ec;
  auto self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "app" / "piecewise";
}

// Exit status of one run, its output thrown away, with XDG_CONFIG_HOME set to `config`
// when it is given; -1 when it could not be started.
int RunOnce(const std::vector<std::string>& args, const fs::path& config = {}) {
  std::string name = ProgramPath().string();
  std::vector<std::string> copies = args;
  std::vector<char*> argv{name.data()};
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
  if (!config.empty()) env.push_back("XDG_CONFIG_HOME=" + config.string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Repeat(benchmark::State& state, const std::vector<std::string>& args,
            const fs::path& config = {}) {
  if (!fs::exists(ProgramPath())) {
    state.SkipWithError(("no program at " + ProgramPath().string()).c_str());
    return;
  }
  for (auto _ : state) {
    if (int code = RunOnce(args, config); code != 0) {
      state.SkipWithError(("piecewise exited with " + std::to_string(code)).c_str());
      return;
    }
  }
}

void WriteLog(const fs::path& profile, int events) {
  fs::create_directories(profile);
  std::ofstream out(profile / "analytics.jsonl", std::ios::binary | std::ios::trunc);
  for (int s = 1; s <= events; ++s)
    out << engine::ToJson(
               engine::AnalyticsEvent{static_cast<std::uint64_t>(s),
                                      1718000000000 + s,
                                      60 * s,
                                      "use_hint_chap_level_" + std::to_string(s % 500) + "_1",
                                      {{"ad_platform", std::string("AppLovin")},
                                       {"ad_source", std::string("HouseAds")},
                                       {"value", 0.002}}})
               .dump()
        << '\n';
}

void BootWithLog(benchmark::State& state, int events) {
  piecewise::TemporaryFolder scratch = piecewise::TemporaryFolder::Make("pw-logboot", nullptr);
  const fs::path profile = scratch.path() / "profile";
  WriteLog(profile, events);
  std::ofstream(scratch.path() / "start.jsonl") << "{\"until\": \"start_game\"}\n";
  Repeat(state, {"run", "--headless", "--profile", profile.string(), "--script",
                 (scratch.path() / "start.jsonl").string()});
}

void BM_BootWithEmptyAnalyticsLog(benchmark::State& state) {
  BootWithLog(state, 0);
}
BENCHMARK(BM_BootWithEmptyAnalyticsLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BootWith300000EventLog(benchmark::State& state) {
  BootWithLog(state, 300000);
}
BENCHMARK(BM_BootWith300000EventLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A server on 127.0.0.1 that takes every request and answers none while the benchmark runs.
class HangingServer {
 public:
  HangingServer() {
    auto hang = [this](const httplib::Request&, httplib::Response& res) {
      while (!closing_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.status = 503;
    };
    server_.Get(".*", hang);
    server_.Post(".*", hang);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~HangingServer() {
    closing_ = true;
    server_.stop();
    thread_.join();
  }
  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::atomic<bool> closing_{false};
  int port_ = 0;
  std::thread thread_;
};

enum class Hang { Nothing, Collector, ConfigServer };

void ShortRun(benchmark::State& state, Hang hang) {
  piecewise::TemporaryFolder scratch = piecewise::TemporaryFolder::Make("pw-exit", nullptr);
  HangingServer server;
  const fs::path profile = scratch.path() / "profile";
  WriteLog(profile, 10);  // events waiting to be sent at once
  fs::path config;
  if (hang != Hang::Nothing) {
    config = scratch.path() / "xdg";
    fs::create_directories(config / "piecewise");
    std::ofstream out(config / "piecewise" / "services.json");
    if (hang == Hang::Collector)
      out << "{\"analytics_upload_url\": \"" << server.Address("/events") << "\"}";
    else
      out << "{\"remote_config\": \"" << server.Address("/config") << "\"}";
  }
  Repeat(state, {"run", "--headless", "--frames", "30", "--profile", profile.string()}, config);
}

void BM_ExitPlain(benchmark::State& state) {
  ShortRun(state, Hang::Nothing);
}
BENCHMARK(BM_ExitPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ExitWithHangingCollector(benchmark::State& state) {
  ShortRun(state, Hang::Collector);
}
BENCHMARK(BM_ExitWithHangingCollector)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_ExitWithHangingConfigServer(benchmark::State& state) {
  ShortRun(state, Hang::ConfigServer);
}
BENCHMARK(BM_ExitWithHangingConfigServer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
