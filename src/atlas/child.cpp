/*
 * Starts other programs with posix_spawn, waits for them and makes the pipes that can join them. A
 * plan's descriptors become the child's standard streams, and its directory and environment apply
 * to the child alone. The pipe ends are close-on-exec, so a child keeps just those that were put
 * on its streams 0 to 2. The pid of a started child goes to wait_child, which reaps it.
 */
#include "child.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The environment of a child: ours, with the plan's entries put over
// the ones of the same names.
std::vector<std::string> environment_of(const child_plan &plan) {
  std::vector<std::string> entries;
  for (char **e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    // The name keeps its '=', so that a plan's "PATH=/bin" replaces our PATH but leaves a longer
    // name such as PATHS alone.
    const std::string_view name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string &mine : plan.environment) {
      replaced = replaced || std::string_view(mine).starts_with(name);
    }
    if (!replaced) {
      entries.emplace_back(entry);
    }
  }
  entries.insert(entries.end(), plan.environment.begin(),
                 plan.environment.end());
  return entries;
}

// The pointers lead into the strings themselves, so texts must outlive them and stay unchanged
// until the spawn is done. The null at the end is how argv and envp mark their end.
std::vector<char *> pointers_to(std::vector<std::string> &texts) {
  std::vector<char *> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string &t : texts) {
    pointers.push_back(t.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

started_child start_child(const child_plan &plan) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int fds[3] = {plan.in, plan.out, plan.err};
  for (int target = 0; target < 3; ++target) {
    if (fds[target] >= 0) {
      posix_spawn_file_actions_adddup2(&actions, fds[target], target);
    }
  }
  if (!plan.directory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, plan.directory.c_str());
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t ours;
  sigemptyset(&ours);
  // A signal that is ignored here would stay ignored across the exec; these are put back to their
  // defaults, so that a child that writes to a closed pipe is ended by SIGPIPE.
  for (const int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&ours, s);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &ours);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> argv_texts = {plan.program};
  argv_texts.insert(argv_texts.end(), plan.args.begin(), plan.args.end());
  std::vector<char *> argv = pointers_to(argv_texts);
  std::vector<std::string> env_texts = environment_of(plan);
  std::vector<char *> envp = pointers_to(env_texts);

  started_child child;
  const auto spawn =
      plan.program.find('/') == std::string::npos ? posix_spawnp : posix_spawn;
  // The spawn functions return the error number and do not report it through errno.
  child.error = spawn(&child.pid, plan.program.c_str(), &actions, &attributes,
                      argv.data(), envp.data());
  if (child.error != 0) {
    child.pid = -1;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int wait_child(pid_t pid) {
  int status = 0;
  pid_t got = 0;
  do {
    got = waitpid(pid, &status, 0);
  } while (got < 0 && errno == EINTR);
  if (got != pid) {
    return -1;
  }
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  // A child ended by signal 9 gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

bool on_path(const std::string &name) {
  const char *path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = std::min(dirs.find(':'), dirs.size());
    const std::string dir(dirs.substr(0, colon));
    // An empty entry in PATH, as in "/usr/bin::/bin", means the working directory.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return true;
    }
    if (colon == dirs.size()) {
      return false;
    }
    dirs.remove_prefix(colon + 1);
  }
}

bool make_pipe(pipe_ends &ends) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    return false;
  }
  ends.read = fds[0];
  ends.write = fds[1];
  return true;
}
