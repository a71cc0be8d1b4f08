#include "run_state.h"

#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "program.h"

run_state state;

namespace {

constexpr std::array<int, 3> run_signals = {SIGINT, SIGTERM, SIGHUP};

// Ends a child: SIGTERM, and SIGKILL where it has not ended a second
// later; reaps it.
void end_child(pid_t pid) {
  kill(pid, SIGTERM);
  for (int tries = 0; tries < 100; ++tries) {
    int status = 0;
    const pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid || (got < 0 && errno != EINTR)) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void remove_scratch_unlocked() {
  if (!state.scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(state.scratch, ignored);
    state.scratch.clear();
  }
}

// Waits for a signal of the set; then undoes the run and ends the
// process by that signal.
void undo_on_signal(sigset_t signals) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  state.signalled = true;
  {
    const std::lock_guard<std::mutex> guard(state.lock);
    for (std::atomic<pid_t> *child : {&state.map, &state.ghostscript}) {
      const pid_t pid = child->exchange(-1);
      if (pid > 0) {
        end_child(pid);
      }
    }
    if (!state.part.empty()) {
      unlink(state.part.c_str());
    }
    remove_scratch_unlocked();
  }
  std::signal(signal, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace

void watch_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : run_signals) {
    struct sigaction was {};
    if (sigaction(s, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) {
      sigaddset(&signals, s);
    }
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(undo_on_signal, signals).detach();
}

void remove_scratch() {
  const std::lock_guard<std::mutex> guard(state.lock);
  remove_scratch_unlocked();
}

bool ended_by_run_signal(int status) {
  return std::any_of(run_signals.begin(), run_signals.end(),
                     [&](int s) { return status == 128 + s; });
}

void yield_to_signal(bool likely) {
  // A child that a signal to the group ended is reaped before the
  // signal reaches the thread that waits for it: a moment for it.
  for (int waited = 0; !state.signalled && likely && waited < 200; ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  while (state.signalled) {
    pause();  // the signal's thread ends the process
  }
}

std::optional<std::string> make_scratch() {
  const char *tmp = std::getenv("TMPDIR");
  std::string base = "/tmp";
  struct stat info {};
  if (tmp != nullptr && tmp[0] == '/' && stat(tmp, &info) == 0 &&
      S_ISDIR(info.st_mode)) {
    base = tmp;
  }
  std::string name = base + "/quorin-atlas.XXXXXX";
  if (mkdtemp(name.data()) == nullptr) {
    say("cannot make a directory in " + base + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return name;
}
