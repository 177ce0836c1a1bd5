// A process killed at any moment must lose no write whose Set had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>

#include "engine/log.h"
#include "engine/store/key_value_store.h"
#include "tests/store/store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The round is part of the key because all rounds write to the same folder: index 17 of round 2 is
// "r2-17" and cannot overwrite round 1's entry.
std::string Key(int round, std::uint32_t i) {
  return "r" + std::to_string(round) + "-" + std::to_string(i);
}
// Round 2, index 5 gives 2000011. No value is negative, so the check can use -1 to mean a missing
// entry.
std::int64_t Value(int round, std::uint32_t i) {
  return std::int64_t{round} * 1000003 + i;
}

// The child: sets key after key and reports each index through the pipe once its Set returned.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int round, int reportFd) {
  Log::SetEcho(false);
  KeyValueStore store(dir);
  for (std::uint32_t i = 0;; ++i) {
    // _exit skips the cleanup inherited from the forked test process. Codes 2 and 3 tell the
    // parent whether the Set or the report failed.
    if (!store.SetInt(Key(round, i), Value(round, i))) _exit(2);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

// Reads reports until `atLeast` have arrived, or until the pipe closes when atLeast is 0.
void ReadReports(int fd, std::size_t atLeast, std::string& bytes) {
  char buffer[4096];
  while (atLeast == 0 || bytes.size() < atLeast * sizeof(std::uint32_t)) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

TEST(StoreKillTest, AKillAtAnyMomentLosesNoCompletedWrite) {
  store_test::TempDir dir;
  std::mt19937 rng(std::random_device{}());
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path(), round, fds[1]);
    }
    // The parent must drop its own write end, or the read after the kill would never see the pipe
    // close.
    close(fds[1]);
    std::string bytes;
    // Waiting for one report guarantees a completed write to check; the pause of up to 19.999 ms
    // then varies the moment of the kill.
    ReadReports(fds[0], 1, bytes);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports sent before the kill are still in the pipe, so it is drained to its end. A Set that
    // returned just before the kill may go unreported and is then not checked.
    ReadReports(fds[0], 0, bytes);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "the writer stopped by itself, code " << WEXITSTATUS(status);

    const std::size_t completed = bytes.size() / sizeof(std::uint32_t);
    ASSERT_GT(completed, 0u);
    KeyValueStore store(dir.path());
    ASSERT_EQ(store.OpenProblem(), "") << "round " << round;
    std::size_t lost = 0;
    for (std::size_t n = 0; n < completed; ++n) {
      std::uint32_t i = 0;
      std::memcpy(&i, bytes.data() + n * sizeof i, sizeof i);
      if (store.GetInt(Key(round, i), -1) != Value(round, i)) ++lost;
    }
    EXPECT_EQ(lost, 0u) << "round " << round << ": " << completed << " writes completed";
  }
}

}  // namespace
}  // namespace engine
