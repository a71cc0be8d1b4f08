#include "atlas.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "child.h"
#include "diagnostics.h"
#include "output.h"

namespace {

void say(const std::string &text) {
  std::fprintf(stderr, "%s: %s\n", progname, text.c_str());
}

// The installed prologue's directory, which main gives.
std::string data_dir;

std::string data_directory() {
  return data_dir;
}

bool is_regular_file(const std::string &path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string read_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The prologue that draws the atlas: ./quorin.pro when there is one,
// else the installed one; where it is, and whether it is the local one.
struct prologue_place {
  std::string directory;
  std::string shown;  // as the messages name it
  std::string text;
  bool local = false;
};

std::optional<prologue_place> find_prologue() {
  prologue_place p;
  if (is_regular_file("quorin.pro")) {
    std::error_code error;
    p.directory = std::filesystem::current_path(error).string();
    p.shown = "./quorin.pro";
    p.local = true;
  } else {
    p.directory = data_directory();
    p.shown = p.directory + "/quorin.pro";
    if (!is_regular_file(p.shown)) {
      say("no prologue: neither ./quorin.pro nor " + p.shown + " is there");
      return std::nullopt;
    }
  }
  p.text = read_text(p.directory + "/quorin.pro");
  return p;
}

// A text as a PostScript string of hex digits: any bytes, no escapes,
// read in one pass.
std::string hex_string(std::string_view text) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string out = "<";
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out + ">";
}

// The definitions that go before the prologue, for the settings asked
// for that it takes; a warning for each that an old copy cannot take.
std::string settings_for(const atlas_options &options,
                         const prologue_place &prologue) {
  std::string settings;
  const auto setting = [&](std::string_view name, const std::string &text,
                           std::string_view option) {
    if (prologue.text.find("\n/" + std::string(name) + " where") ==
        std::string::npos) {
      say("warning: " + prologue.shown + " predates the setting /" +
          std::string(name) + ", so " + std::string(option) +
          " is ignored; a new copy of " + data_directory() +
          "/quorin.pro takes it");
      return;
    }
    settings += text + "\n";
  };
  if (options.paper) {
    setting("paper", "/paper /" + *options.paper + " def", "--paper");
  }
  if (options.title) {
    setting("title", "/title " + hex_string(*options.title) + " def",
            "--title");
  }
  if (options.overview_only) {
    setting("atlas", "/atlas false def", "--overview-only");
  }
  const auto takes = [&](std::string_view name) {
    return prologue.text.find("\n/" + std::string(name) + " where") !=
           std::string::npos;
  };
  if (isatty(STDERR_FILENO) != 0 && takes("progress")) {
    settings += "/progress true def\n";
  }
  if (takes("report")) {
    settings += "/report true def\n";
  }
  return settings;
}

// What Ghostscript said on its standard error: its first error line,
// and the pages that the prologue reports.
struct ghostscript_said {
  std::string error;
  std::optional<std::size_t> pages;
};

// Passes Ghostscript's standard error on to ours as it comes (the
// prologue's progress is in it), but for the prologue's report, and keeps
// what it says.
void hear_ghostscript(int fd, ghostscript_said &said) {
  constexpr std::string_view report = "%%quorin pages ";
  std::string line;
  std::array<char, 4096> block;
  const auto end_line = [&] {
    if (line.starts_with(report)) {
      said.pages = std::strtoul(line.c_str() + report.size(), nullptr, 10);
    } else {
      if (said.error.empty() && (line.find("Error") != std::string::npos ||
                                 line.find("error") != std::string::npos)) {
        said.error = line;
      }
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stderr);
    }
    line.clear();
  };
  for (;;) {
    const ssize_t n = read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      const char c = block[static_cast<std::size_t>(i)];
      if (c == '\n') {
        end_line();
      } else if (c == '\r' && !line.starts_with(report)) {
        // A progress count, shown over itself.
        line += c;
        std::fwrite(line.data(), 1, line.size(), stderr);
        line.clear();
      } else if (line.size() < 4096) {
        line += c;
      }
    }
    std::fflush(stderr);
  }
  if (!line.empty()) {
    end_line();
  }
  close(fd);
}

// What a signal must undo: the children, the PDF not yet in its place,
// the scratch directory.
struct run_state {
  std::mutex lock;
  std::atomic<pid_t> map{-1};
  std::atomic<pid_t> ghostscript{-1};
  output_target *target = nullptr;
  std::string scratch;
  bool finished = false;
};

run_state state;

void remove_scratch() {
  if (!state.scratch.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(state.scratch, ignored);
    state.scratch.clear();
  }
}

// Waits for SIGINT, SIGTERM or SIGHUP, which the other threads block;
// then ends the children, removes what the run made, and ends the
// process by the same signal.
void watch_signals(sigset_t signals) {
  int signal = 0;
  while (sigwait(&signals, &signal) != 0) {
  }
  const std::lock_guard<std::mutex> guard(state.lock);
  for (std::atomic<pid_t> *child : {&state.map, &state.ghostscript}) {
    const pid_t pid = child->exchange(-1);
    if (pid > 0) {
      kill(pid, SIGTERM);
      wait_child(pid);
    }
  }
  if (state.target != nullptr) {
    discard_output(*state.target);
  }
  remove_scratch();
  std::signal(signal, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  raise(signal);
  _exit(128 + signal);
}

// A directory of this run's own for Ghostscript's temporary files and
// the PDF on its way: under $TMPDIR when that is an absolute path to a
// directory, else under /tmp.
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

// Whether a PDF ends with its trailer.
bool ends_with_trailer(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size < 6) {
    return false;
  }
  std::array<char, 32> tail{};
  const off_t from = std::max<off_t>(0, info.st_size - 32);
  const ssize_t n = pread(fd, tail.data(), tail.size(), from);
  if (n <= 0) {
    return false;
  }
  std::string_view end(tail.data(), static_cast<std::size_t>(n));
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r')) {
    end.remove_suffix(1);
  }
  return end.ends_with("%%EOF");
}

void write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The steps of one run, once the output and the scratch are there.
struct pipeline {
  const atlas_options &options;
  const prologue_place &prologue;
  output_target &target;
  std::string map_program;
  ghostscript_said said;
  import_run run{.out = nullptr, .err = stderr};
  bool imported = true;
};

// Waits for a child; a signal meanwhile still finds it to end.
int wait_for(std::atomic<pid_t> &child) {
  const int status = wait_child(child.load());
  child = -1;
  return status;
}

// Ends both children at once, for a step that failed.
void stop_children() {
  for (std::atomic<pid_t> *child : {&state.map, &state.ghostscript}) {
    const pid_t pid = child->load();
    if (pid > 0) {
      kill(pid, SIGTERM);
    }
  }
}

// Runs Ghostscript, the map and the importer, and waits for them;
// returns why it failed, or nothing.
std::optional<std::string> draw(pipeline &p) {
  pipe_ends to_map;
  pipe_ends to_ghostscript;
  pipe_ends from_ghostscript;
  if (!make_pipe(to_map) || !make_pipe(to_ghostscript) ||
      !make_pipe(from_ghostscript)) {
    return std::string("cannot make a pipe: ") + std::strerror(errno);
  }
  child_plan gs{.program = "gs",
                .args = {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                         "-sDEVICE=pdfwrite", "-dOmitXMP",
                         "-dDEVICEWIDTHPOINTS=595", "-dDEVICEHEIGHTPOINTS=792",
                         "-sstdout=%stderr", "-sOutputFile=-", "/dev/stdin"},
                .in = to_ghostscript.read,
                .out = p.target.fd,
                .err = from_ghostscript.write,
                .environment = {"TMPDIR=" + state.scratch}};
  const started_child ghostscript = start_child(gs);
  close(to_ghostscript.read);
  close(from_ghostscript.write);
  if (ghostscript.pid < 0) {
    close(to_map.read);
    close(to_map.write);
    close(to_ghostscript.write);
    close(from_ghostscript.read);
    return std::string("cannot run gs: ") + std::strerror(ghostscript.error);
  }
  state.ghostscript = ghostscript.pid;
  std::thread hearing(hear_ghostscript, from_ghostscript.read,
                      std::ref(p.said));
  // The settings come first in Ghostscript's input, any length, then the
  // map.
  write_all(to_ghostscript.write, settings_for(p.options, p.prologue));
  child_plan map{.program = p.map_program,
                 .args = {"-postscript"},
                 .in = to_map.read,
                 .out = to_ghostscript.write,
                 .directory = p.prologue.directory};
  const started_child quorin = start_child(map);
  close(to_map.read);
  close(to_ghostscript.write);
  if (quorin.pid >= 0) {
    state.map = quorin.pid;
    std::FILE *list = fdopen(to_map.write, "w");
    p.run.out = list;
    start_list(p.run);
    for (const std::string &file : p.options.files) {
      p.imported =
          import_path(p.run, file.c_str(), p.options.import) && p.imported;
    }
    flush_list(p.run);
    std::fclose(list);
    if (!p.imported) {
      stop_children();
    }
  } else {
    close(to_map.write);
  }
  const int map_status = quorin.pid >= 0 ? wait_for(state.map) : -1;
  const int gs_status = wait_for(state.ghostscript);
  hearing.join();
  if (!p.imported) {
    return std::string();  // the importer has said why
  }
  if (quorin.pid < 0) {
    return p.map_program + ": " + std::strerror(quorin.error);
  }
  if (p.run.write_error != 0 || map_status != 0) {
    return p.map_program + " -postscript ended with status " +
           std::to_string(map_status);
  }
  if (!p.said.error.empty()) {
    return "Ghostscript could not write the PDF: " + p.said.error;
  }
  if (gs_status != 0) {
    return "Ghostscript could not write the PDF: it ended with status " +
           std::to_string(gs_status);
  }
  if (!ends_with_trailer(p.target.fd)) {
    return "Ghostscript could not write the PDF: it does not end with its "
           "trailer (%%EOF)";
  }
  return std::nullopt;
}

// The last line: what was written.
void say_written(const pipeline &p) {
  std::string line = "wrote " + (p.target.kind == output_kind::standard_output
                                     ? std::string("the PDF to standard output")
                                     : p.target.named);
  line += ": ";
  if (p.said.pages) {
    line += plural(*p.said.pages, "page", "pages") + ", ";
  }
  line += plural(p.run.systems, "system", "systems");
  if (p.prologue.local) {
    line += ", drawn by ./quorin.pro";
  }
  say(line);
}

}  // namespace

std::string own_directory() {
  std::error_code error;
  const std::filesystem::path self =
      std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

int run_atlas(const atlas_options &options, const std::string &data) {
  data_dir = data;
  // Signals go to one thread, which undoes the run; a broken pipe is an
  // error of the write that meets it.
  // A signal that the run was started with ignored (as nohup starts it
  // with SIGHUP) stays ignored.
  sigset_t signals;
  sigemptyset(&signals);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction was {};
    if (sigaction(s, nullptr, &was) == 0 && was.sa_handler != SIG_IGN) {
      sigaddset(&signals, s);
    }
  }
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  std::thread(watch_signals, signals).detach();

  if (!on_path("gs")) {
    say("Ghostscript (gs) draws the PDF, and it is not installed; install "
        "it, as with 'apt-get install ghostscript'");
    return 2;
  }
  const std::string map_program = own_directory() + "/quorin";
  if (access(map_program.c_str(), X_OK) != 0) {
    say(map_program + ": not found");
    return 2;
  }
  const std::optional<prologue_place> prologue = find_prologue();
  if (!prologue) {
    return 2;
  }
  output_target target;
  {
    const std::lock_guard<std::mutex> guard(state.lock);
    const std::optional<std::string> scratch = make_scratch();
    if (!scratch) {
      return 2;
    }
    state.scratch = *scratch;
    if (const auto refused = open_output(options.output, *scratch, target)) {
      say(*refused);
      remove_scratch();
      return 2;
    }
    state.target = &target;
  }
  pipeline p{options, *prologue, target, map_program, {}};
  std::optional<std::string> failed = draw(p);
  const std::lock_guard<std::mutex> guard(state.lock);
  if (!failed) {
    failed = commit_output(target);
  }
  discard_output(target);
  state.target = nullptr;
  remove_scratch();
  if (failed) {
    if (!failed->empty()) {
      say(*failed);
    }
    return 2;
  }
  const finding_counts &c = p.run.counts;
  if (isatty(STDERR_FILENO) != 0 || c.notes + c.warnings + c.errors > 0) {
    const std::string counts = counts_line(c);
    std::fputs(counts.c_str(), stderr);
    say_written(p);
  }
  return p.run.skipped ? 1 : 0;
}
