// Start-up: `piecewise run --headless --frames 1` from process start to exit, the way a test
// or a level check pays for it (target: under 100 ms). The program is the one built next to
// this benchmark (../app/piecewise), or the one named by $PIECEWISE_BIN.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// The floor under it: a process that starts, prints its version and leaves.
void BM_VersionOnly(benchmark::State& state) {
  RunProgram(state, {"--version"});
}
BENCHMARK(BM_VersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
