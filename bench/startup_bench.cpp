// Start-up, from process start to exit, with the program built next to this benchmark
// (../app/piecewise) or the one named by $PIECEWISE_BIN:
//   - `run --headless --frames 1`, the way a test or a level check pays for it (target:
//     under 100 ms);
//   - to the first level playable ("start_game"), headless (target: under 150 ms) and in
//     the window (target: under 400 ms; needs a display: run under `xvfb-run -a`).
// The runs to "start_game" end at that frame, so each time also holds the process's exit.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/temporary_folder.h"

extern char** environ;

namespace {

std::filesystem::path ProgramPath() {
  if (const char* given = std::getenv("PIECEWISE_BIN"); given && *given) return given;
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "app" / "piecewise";
}

// Exit status of one run, its output thrown away; -1 when it could not be started.
int RunOnce(const std::filesystem::path& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string name = program.string();
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunProgram(benchmark::State& state, std::vector<std::string> args) {
  const auto program = ProgramPath();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(
        ("no program at " + program.string() + "; build the piecewise target").c_str());
    return;
  }
  for (auto _ : state) {
    if (int code = RunOnce(program, args); code != 0) {
      state.SkipWithError(("piecewise exited with " + std::to_string(code)).c_str());
      return;
    }
  }
}

void BM_HeadlessBootOneFrame(benchmark::State& state) {
  RunProgram(state, {"run", "--headless", "--frames", "1"});
}
BENCHMARK(BM_HeadlessBootOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A script that ends the run on the frame that makes the first level playable, and a fresh
// profile each run: every launch is a first launch.
struct StartGameRun {
  piecewise::TemporaryFolder scratch = piecewise::TemporaryFolder::Make("pw-start", nullptr);
  const std::filesystem::path& folder = scratch.path();
  StartGameRun() { std::ofstream(folder / "start.jsonl") << "{\"until\": \"start_game\"}\n"; }
  std::vector<std::string> Args(bool headless, int run) const {
    const std::string profile = (folder / ("profile" + std::to_string(run))).string();
    std::vector<std::string> args;
    if (headless) args = {"run", "--headless"};
    for (const std::string& a : {std::string("--profile"), profile, std::string("--script"),
                                 (folder / "start.jsonl").string()})
      args.push_back(a);
    return args;
  }
};

void RunToStartGame(benchmark::State& state, bool headless) {
  const auto program = ProgramPath();
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run this benchmark under xvfb-run -a");
    return;
  }
  StartGameRun run;
  int n = 0;
  for (auto _ : state) {
    if (int code = RunOnce(program, run.Args(headless, n++)); code != 0) {
      state.SkipWithError(("piecewise exited with " + std::to_string(code)).c_str());
      return;
    }
  }
}

void BM_HeadlessToStartGame(benchmark::State& state) {
  RunToStartGame(state, true);
}
BENCHMARK(BM_HeadlessToStartGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_WindowToStartGame(benchmark::State& state) {
  RunToStartGame(state, false);
}
BENCHMARK(BM_WindowToStartGame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The floor under it: a process that starts, prints its version and leaves.
void BM_VersionOnly(benchmark::State& state) {
  RunProgram(state, {"--version"});
}
BENCHMARK(BM_VersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
