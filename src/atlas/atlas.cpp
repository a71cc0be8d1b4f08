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
#include "ghostscript.h"
#include "output.h"
#include "parts.h"
#include "program.h"
#include "prologue.h"
#include "run_state.h"
#include "sector_data.h"
#include "settings.h"

namespace {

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
  std::vector<std::vector<trade_line>> trade{};  // by part, where asked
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
  std::string head = settings_for(p.options, p.prologue, in_book);
  if (in_book) {
    // An older copy that declares no settings cannot draw a book.
    if (!p.prologue.settings || !takes_setting(p.prologue, "book")) {
      return step_failure{p.prologue.shown +
                          " predates books of several sectors; a new copy of " +
                          p.prologue.installed + " draws them"};
    }
    head += book_settings(p.options);
  }
  write_all(out, head);
  for (const sector_part &part : p.parts) {
    std::string settings = in_book ? "cleardictstack 8 dict begin\n" : "";
    settings += sector_settings(part, p.options, in_book);
    // What the list cannot hold, beside it.
    const std::size_t i = static_cast<std::size_t>(&part - p.parts.data());
    const std::vector<trade_line> none;
    const std::vector<trade_line> &trade = p.trade.empty() ? none : p.trade[i];
    if (takes_setting(p.prologue, "sectorData")) {
      if (!part.data.systems.empty()) {
        settings +=
            sector_data_definitions(part.metadata, part.data.systems, trade);
      } else if (!trade.empty()) {
        // quorin's own lists: their systems as the data, for the routes
        // alone, with no pages of world data that they hold little of
        settings +=
            "/dataPages false def\n" +
            sector_data_definitions(part.metadata, part.own.systems, trade);
      }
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
  if (p.options.trade_routes) {
    p.trade = trade_lines_of(run, gathered.parts);
  }
  if (auto failed = draw(p)) {
    return failed;
  }
  // Not under the lock: the output may be a FIFO that blocks.
  return commit_output(p.target);
}

}  // namespace

int run_atlas(const atlas_options &options, const std::string &data) {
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
  const std::optional<prologue_place> prologue = find_prologue(data);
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
