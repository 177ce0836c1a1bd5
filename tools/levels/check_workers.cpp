/*
 * Splits the levels among forked processes and gathers their outcomes over one pipe a worker.
 * RunChecks forks the workers, each of which checks its share and writes records with Send; the
 * parent polls the pipes, collects the bytes for each worker and lets Receive store whole records
 * by level index. When the pipes have ended it reaps the workers and fills in a failure for each
 * level that is not marked done.
 */
#include "tools/levels/check_workers.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <thread>

namespace piecewise::levels {
namespace {

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::string received;
  // The w this worker was started with. It can differ from the worker's place in the list, since a
  // failed fork adds no entry.
  std::size_t share = 0;
};

// A record on the pipe: the level's index, 1 or 0 for ok, the text's length, the text.
void Send(int fd, std::size_t index, const CheckOutcome& o) {
  // Level 3 passing with the text "hello" goes out as "3 1 5 hello". The length counts bytes, so
  // the text may hold spaces and line breaks.
  std::string record = std::to_string(index) + " " + (o.ok ? "1" : "0") + " " +
                       std::to_string(o.text.size()) + " " + o.text;
  const char* p = record.data();
  std::size_t left = record.size();
  while (left > 0) {
    // A pipe may take just part of the record, so the rest is offered again.
    const ssize_t n = write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// Takes every whole record from the front of `buffer`.
void Receive(std::string& buffer, std::vector<CheckOutcome>& outcomes, std::vector<bool>& done) {
  for (;;) {
    std::size_t index = 0, length = 0;
    int ok = 0, used = 0;
    if (std::sscanf(buffer.c_str(), "%zu %d %zu %n", &index, &ok, &length, &used) != 3) return;
    // Waits for more bytes when the text is incomplete: "3 1 5 hel" has 9 bytes and needs 6 + 5. A
    // length cut by the chunk's end waits too: "3 1 1" has 5 bytes and needs 6.
    if (buffer.size() < static_cast<std::size_t>(used) + length) return;
    if (index < outcomes.size()) {
      outcomes[index] = {ok == 1, buffer.substr(static_cast<std::size_t>(used), length)};
      done[index] = true;
    }
    buffer.erase(0, static_cast<std::size_t>(used) + length);
  }
}

}  // namespace

std::vector<CheckOutcome> RunChecks(const std::vector<std::string>& levels, int jobs,
                                    const std::function<CheckOutcome(const std::string&)>& check) {
  std::vector<CheckOutcome> outcomes(levels.size());
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min<int>(jobs, static_cast<int>(levels.size()));
  // Also covers an empty list, for which jobs has just become 0.
  if (jobs <= 1) {
    for (std::size_t i = 0; i < levels.size(); ++i) outcomes[i] = check(levels[i]);
    return outcomes;
  }
  // Worker w checks levels w, w + jobs, w + 2 jobs ...
  const auto share = [&](std::size_t w, const std::function<void(std::size_t)>& each) {
    // With 8 levels and 3 jobs the shares are 0 3 6, 1 4 7 and 2 5, so no level is checked twice.
    for (std::size_t i = w; i < levels.size(); i += static_cast<std::size_t>(jobs)) each(i);
  };
  std::vector<Worker> workers;
  std::vector<bool> done(levels.size(), false);
  for (std::size_t w = 0; w < static_cast<std::size_t>(jobs); ++w) {
    int fds[2];
    const bool piped = pipe(fds) == 0;
    const pid_t pid = piped ? fork() : -1;
    if (pid == 0) {
      close(fds[0]);
      share(w, [&](std::size_t i) { Send(fds[1], i, check(levels[i])); });
      close(fds[1]);
      _exit(0);  // no destructors of the parent's objects in the copy
    }
    if (pid < 0) {  // no worker: this process checks that share itself
      if (piped) {
        close(fds[0]);
        close(fds[1]);
      }
      share(w, [&](std::size_t i) {
        outcomes[i] = check(levels[i]);
        done[i] = true;
      });
      continue;
    }
    // Must happen before the next fork: a later worker would inherit this write end, and the pipe
    // would not report its end until that worker had gone too.
    close(fds[1]);
    workers.push_back({pid, fds[0], {}, w});
  }
  std::vector<pollfd> watch;
  for (const Worker& w : workers) watch.push_back({w.fd, POLLIN, 0});
  std::size_t open = workers.size();
  while (open > 0) {
    if (poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR) break;
    for (std::size_t k = 0; k < workers.size(); ++k) {
      // A hang-up is read as well, because records may still be waiting in the pipe; the end shows
      // as a read of 0 bytes.
      if (watch[k].fd < 0 || !(watch[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char chunk[4096];
      const ssize_t n = read(watch[k].fd, chunk, sizeof chunk);
      if (n > 0) {
        workers[k].received.append(chunk, static_cast<std::size_t>(n));
        Receive(workers[k].received, outcomes, done);
      } else if (n == 0 || errno != EINTR) {
        close(watch[k].fd);
        // poll skips negative descriptors, so the entry can stay and watch[k] keeps matching
        // workers[k].
        watch[k].fd = -1;
        --open;
      }
    }
  }
  for (std::size_t k = 0; k < workers.size(); ++k) {
    int status = 0;
    waitpid(workers[k].pid, &status, 0);
    const std::string how = WIFSIGNALED(status)
                                ? std::string("died of signal ") + strsignal(WTERMSIG(status))
                                : "stopped with exit code " + std::to_string(WEXITSTATUS(status));
    share(workers[k].share, [&](std::size_t i) {
      if (!done[i]) outcomes[i] = {false, levels[i] + ": the check's worker " + how + " before it"};
    });
  }
  return outcomes;
}

}  // namespace piecewise::levels
