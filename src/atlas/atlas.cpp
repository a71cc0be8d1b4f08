#include "atlas.h"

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
#include <system_error>
#include <thread>
#include <vector>

#include "child.h"
#include "diagnostics.h"
#include "output.h"
#include "parts.h"
#include "postscript.h"
#include "program.h"
#include "run_state.h"

namespace {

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

bool takes_setting(const prologue_place &prologue, std::string_view name) {
  return prologue.text.find("\n/" + std::string(name) + " where") !=
         std::string::npos;
}

// The definitions that go before the maps, for the settings asked for
// that the prologue takes; a warning for each that an old copy cannot
// take.
std::string settings_for(const atlas_options &options,
                         const prologue_place &prologue) {
  std::string settings;
  const auto setting = [&](std::string_view name, const std::string &text,
                           std::string_view option) {
    if (!takes_setting(prologue, name)) {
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
    setting("title", "/title " + ps_string(*options.title) + " def", "--title");
  }
  if (options.overview_only) {
    setting("atlas", "/atlas false def", "--overview-only");
  }
  if (!options.data_pages) {
    setting("dataPages", "/dataPages false def", "--no-data-pages");
  }
  if (isatty(STDERR_FILENO) != 0 && takes_setting(prologue, "progress")) {
    settings += "/progress true def\n";
  }
  if (takes_setting(prologue, "report")) {
    settings += "/report true def\n";
  }
  return settings;
}

// What the data tells of a sector, as settings: its subsectors' names
// (those that --subsector-name gives first), and in a book its name and
// place.
std::string sector_settings(const sector_part &part,
                            const atlas_options &options, bool in_book) {
  std::string settings;
  const sector_metadata &m = part.metadata;
  if (in_book) {
    settings += "/title " + ps_string(part.name) + " def\n";
    if (m.x && m.y) {
      settings += "/sectorPlace [ " + std::to_string(*m.x) + " " +
                  std::to_string(*m.y) + " ] def\n";
    }
  }
  std::string names;
  for (std::size_t i = 0; i < m.subsectors.size(); ++i) {
    const std::string &name = options.subsector_names[i].empty()
                                  ? m.subsectors[i]
                                  : options.subsector_names[i];
    if (!name.empty()) {
      names += " /" + std::string(1, static_cast<char>('A' + i)) + " " +
               ps_string(name);
    }
  }
  if (!names.empty()) {
    settings += "/subsectorNames <<" + names + " >> def\n";
  }
  return settings;
}

// A book's settings, before its first map: its title, which --title
// gives; each map's title is its sector's name.
std::string book_settings(const atlas_options &options) {
  return "/book << " +
         (options.title ? "/title " + ps_string(*options.title) + " " : "") +
         ">> def\n";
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

// The steps of one run, once the sectors are read and the output and
// the scratch are there.
struct pipeline {
  const atlas_options &options;
  const prologue_place &prologue;
  const std::vector<sector_part> &parts;
  output_target &target;
  std::string map_program;
  ghostscript_said said;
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

// Why a step failed.  A map's broken pipe means that Ghostscript, which
// reads what the map writes, ended first: its own failure says why.
struct step_failure {
  std::string text;
  bool broken_pipe = false;
  int status = 0;  // the child's, where one failed
};

// "it ended with status 1", "it was ended by signal 9 (Killed)", of a
// child's status as wait_child gives it.
std::string ending_of(int status) {
  if (status > 128 && status < 128 + 65) {
    return "it was ended by signal " + std::to_string(status - 128) + " (" +
           strsignal(status - 128) + ")";
  }
  return "it ended with status " + std::to_string(status);
}

// Runs the map on a sector's list, its PostScript into out, and waits
// for it; returns why it failed, or nothing.
std::optional<step_failure> draw_map(const pipeline &p, const sector_part &part,
                                     int out) {
  pipe_ends to_map;
  if (!make_pipe(to_map)) {
    return step_failure{std::string("cannot make a pipe: ") +
                        std::strerror(errno)};
  }
  child_plan map{.program = p.map_program,
                 .args = {"-postscript"},
                 .in = to_map.read,
                 .out = out,
                 .directory = p.prologue.directory};
  const started_child quorin = start_child(map);
  close(to_map.read);
  if (quorin.pid < 0) {
    close(to_map.write);
    return step_failure{p.map_program + ": " + std::strerror(quorin.error)};
  }
  state.map = quorin.pid;
  write_all(to_map.write, part.list);
  close(to_map.write);
  const int status = wait_for(state.map);
  if (status != 0) {
    return step_failure{p.map_program + " -postscript: " + ending_of(status),
                        status == 128 + SIGPIPE, status};
  }
  return std::nullopt;
}

// The settings and the maps, one after another, into Ghostscript: a
// sector's atlas, or a book of the sectors.
std::optional<step_failure> draw_maps(const pipeline &p, int out) {
  const bool in_book = p.parts.size() > 1;
  std::string head = settings_for(p.options, p.prologue);
  if (in_book) {
    if (!takes_setting(p.prologue, "book")) {
      return step_failure{p.prologue.shown +
                          " predates books of several sectors; a new copy of " +
                          data_directory() + "/quorin.pro draws them"};
    }
    head += book_settings(p.options);
  }
  write_all(out, head);
  for (const sector_part &part : p.parts) {
    std::string settings = in_book ? "cleardictstack 8 dict begin\n" : "";
    if (!in_book && !p.options.title && part.named) {
      settings += "/title " + ps_string(part.name) + " def\n";
    }
    settings += sector_settings(part, p.options, in_book);
    // What the list cannot hold, beside it.
    if (!part.data.systems.empty() && takes_setting(p.prologue, "sectorData")) {
      settings += sector_data_definitions(part.metadata, part.data.systems);
    }
    write_all(out, settings);
    if (auto failed = draw_map(p, part, out)) {
      return failed;
    }
  }
  if (in_book) {
    write_all(out, "cleardictstack book /draw get exec\n");
  }
  return std::nullopt;
}

// Runs Ghostscript and the maps, and waits for them; returns why it
// failed, or nothing.
std::optional<std::string> draw(pipeline &p) {
  pipe_ends to_ghostscript;
  pipe_ends from_ghostscript;
  if (!make_pipe(to_ghostscript) || !make_pipe(from_ghostscript)) {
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
    close(to_ghostscript.write);
    close(from_ghostscript.read);
    return std::string("cannot run gs: ") + std::strerror(ghostscript.error);
  }
  state.ghostscript = ghostscript.pid;
  std::thread hearing(hear_ghostscript, from_ghostscript.read,
                      std::ref(p.said));
  // The children are ended and the thread joined whatever happens here.
  std::optional<step_failure> failed;
  try {
    failed = draw_maps(p, to_ghostscript.write);
  } catch (const std::bad_alloc &) {
    failed = step_failure{"out of memory"};
  }
  close(to_ghostscript.write);
  if (failed && !failed->broken_pipe) {
    stop_children();
  }
  const int gs_status = wait_for(state.ghostscript);
  hearing.join();
  // Children that a signal to the whole group ended: the run ends by it.
  yield_to_signal((failed && ended_by_run_signal(failed->status)) ||
                  ended_by_run_signal(gs_status));
  // Ghostscript's failure first, unless a failure of the map's own
  // stopped it.
  if ((!failed || failed->broken_pipe) &&
      (!p.said.error.empty() || gs_status != 0)) {
    return "Ghostscript could not write the PDF: " +
           (p.said.error.empty() ? ending_of(gs_status) : p.said.error);
  }
  if (failed) {
    return failed->text;
  }
  if (!ends_with_trailer(p.target.fd)) {
    return "Ghostscript could not write the PDF: it does not end with its "
           "trailer (%%EOF)";
  }
  return std::nullopt;
}

// The last line: what was written.
void say_written(const pipeline &p, std::size_t systems) {
  std::string line =
      "wrote " + (!p.options.output ? std::string("the PDF to standard output")
                                    : p.target.named);
  line += ": ";
  if (p.said.pages) {
    line += plural(*p.said.pages, "page", "pages") + ", ";
  }
  if (p.parts.size() > 1) {
    line += plural(p.parts.size(), "sector", "sectors") + ", ";
  }
  line += plural(systems, "system", "systems");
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

namespace {

// Converts the files, draws the PDF and puts it in its place; returns
// why that failed, or nothing, with what was gathered.
std::optional<std::string> make_atlas(pipeline &p, import_run &run,
                                      gathered_parts &gathered) {
  gathered = gather_parts(run, p.options);
  if (gathered.failed) {
    return std::string();  // the importer has said why
  }
  if (auto failed = draw(p)) {
    return failed;
  }
  // Not under the lock: the output may be a FIFO that blocks.
  return commit_output(p.target);
}

}  // namespace

int run_atlas(const atlas_options &options, const std::string &data) {
  data_dir = data;
  // A broken pipe is an error of the write that meets it.
  watch_signals();
  std::signal(SIGPIPE, SIG_IGN);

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
  std::optional<std::string> refused;
  {
    const std::lock_guard<std::mutex> guard(state.lock);
    const std::optional<std::string> scratch = make_scratch();
    if (!scratch) {
      return 2;
    }
    state.scratch = *scratch;
    refused = open_output(options.output, *scratch, target);
    state.part = target.part;
  }
  if (refused) {
    say(*refused);
    remove_scratch();
    return 2;
  }
  import_run run{.out = nullptr, .err = stderr};
  run.for_book = takes_setting(*prologue, "sectorData");
  gathered_parts gathered;
  pipeline p{options, *prologue, gathered.parts, target, map_program, {}};
  std::optional<std::string> failed;
  try {
    failed = make_atlas(p, run, gathered);
  } catch (const std::bad_alloc &) {
    failed = "out of memory";
  } catch (const std::system_error &error) {
    failed = error.what();
  }
  {
    const std::lock_guard<std::mutex> guard(state.lock);
    discard_output(target);
    state.part.clear();
  }
  remove_scratch();
  yield_to_signal(false);
  if (failed) {
    if (!failed->empty()) {
      say(*failed);
    }
    return 2;
  }
  const finding_counts &c = run.counts;
  if (isatty(STDERR_FILENO) != 0 || c.notes + c.warnings + c.errors > 0) {
    const std::string counts = counts_line(c);
    std::fputs(counts.c_str(), stderr);
    std::size_t systems = 0;
    for (const sector_part &part : gathered.parts) {
      systems += part.systems;
    }
    say_written(p, systems);
  }
  // The PDF is whole; what could not be said on standard error fails the
  // run by its status.
  if (run.findings_error != 0 || std::fflush(stderr) != 0 ||
      std::ferror(stderr) != 0) {
    return 2;
  }
  return run.skipped || gathered.left_out ? 1 : 0;
}
