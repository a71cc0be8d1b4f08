// quorin-routes [--max-jump N] [FILE...]: the routes that trade takes
// between the worlds of sector data in any layout that quorin-import
// reads, one line for each jump that carries trade, tab-separated.  The
// files make one region, each placed by its metadata.  Exit status 0
// when every row was read, 1 when rows were skipped, 2 when a file
// cannot be read, the output cannot be written, or the usage is wrong.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "findings.h"
#include "import.h"
#include "metadata.h"
#include "program.h"
#include "region.h"
#include "standard_streams.h"
#include "text.h"
#include "trade_rules.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [--max-jump N] [FILE...]\n"
    "       %s -h | --help | --version\n"
    "Works out the routes that trade takes between the worlds of sector\n"
    "data in any layout that quorin-import reads, from each FILE (standard\n"
    "input when there is none, or for -), and writes on standard output a\n"
    "line of column names and a line for each jump that carries trade:\n"
    "from, to, parsecs, credits, tab-separated, the most credits first.\n"
    "The files make one region, each placed by its metadata's X and Y.\n"
    "  --max-jump N   jumps of up to N parsecs, 1 to 4 (4 when not given)\n"
    "Exit status: 0 when every row was read, 1 when some rows could not\n"
    "be, 2 when a file cannot be read, its layout cannot be told, none of\n"
    "its lines is a system, the output cannot be written, or the usage is\n"
    "wrong.\n";

[[noreturn]] void usage() {
  std::fputs(with_program_name(usage_text).c_str(), stderr);
  std::exit(2);
}

struct routes_options {
  int max_jump = jump_limit;
  std::vector<const char *> files;
};

// "1" to "4"; none for anything else.
std::optional<int> jump_named(std::string_view text) {
  int n = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1 ||
      n > jump_limit) {
    return std::nullopt;
  }
  return n;
}

void take_jump(std::string_view value, routes_options &options) {
  const auto n = jump_named(value);
  if (!n) {
    say("--max-jump takes 1 to 4 (parsecs), not " + quoted(value) +
        ": the trade weighs jumps of those lengths");
    std::exit(2);
  }
  options.max_jump = *n;
}

routes_options read_arguments(int argc, char **argv) {
  routes_options options;
  bool more_options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (more_options && (arg == "--help" || arg == "-h")) {
      print_and_exit(with_program_name(usage_text));
    }
    if (more_options && arg == "--version") {
      print_version_and_exit();
    }
    if (more_options && arg == "--") {
      more_options = false;
    } else if (more_options && arg == "--max-jump") {
      if (i + 1 >= argc) {
        usage();
      }
      take_jump(argv[++i], options);
    } else if (more_options && arg.starts_with("--max-jump=")) {
      take_jump(arg.substr(arg.find('=') + 1), options);
    } else if (more_options && arg.size() > 1 && arg[0] == '-') {
      usage();
    } else {
      options.files.push_back(argv[i]);
    }
  }
  if (options.files.empty()) {
    options.files.push_back("-");
  }
  return options;
}

// A file read: its sector's name as a book gives it, its place, its
// systems.
struct read_sector {
  std::string name;
  const char *file = "";
  std::optional<long> x{};
  std::optional<long> y{};
  system_table systems{};
};

// Reads a file into a sector; false when it cannot be read or its
// metadata is at fault, which the importer has said.
bool read_file(import_run &run, const char *path, read_sector &sector) {
  std::string list;  // what the maps would read; the trade needs only the data
  named_in_file names;
  run.list = &list;
  run.data = &sector.systems;
  run.own_data = &sector.systems;
  run.names = &names;
  clear_hex_table(*run.hexes);  // each file a sector of its own
  const bool read = import_path(run, path, import_options{});
  flush_list(run);
  run.list = nullptr;
  run.data = nullptr;
  run.own_data = nullptr;
  run.names = nullptr;
  if (!read) {
    return false;
  }
  metadata_found found = metadata_for(path, std::nullopt, run.err, run.counts);
  sector_metadata m = std::move(found.metadata).value_or(sector_metadata{});
  name_from_file(m, names);
  sector.name = m.name.empty() ? file_stem(path) : m.name;
  sector.file = path;
  sector.x = m.x;
  sector.y = m.y;
  return !found.failed;
}

// A sector's name as one field of a line: no tab or line end in it.
std::string field_text(std::string_view name) {
  std::string text(name);
  for (char &c : text) {
    c = static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
  }
  return text;
}

// A sector of the name of one before it (in any case) is named after its
// file as well, so that each end of a jump is told apart; said once.
void tell_apart(import_run &run, std::vector<read_sector> &sectors) {
  for (std::size_t i = 1; i < sectors.size(); ++i) {
    read_sector &s = sectors[i];
    const auto twin = std::find_if(
        sectors.begin(), sectors.begin() + static_cast<long>(i),
        [&](const read_sector &k) { return same_in_any_case(k.name, s.name); });
    if (twin == sectors.begin() + static_cast<long>(i)) {
      continue;
    }
    const std::string name = s.name + " (" + s.file + ")";
    say_of_file(run, s.file, finding_level::warning,
                "the sector " + quoted(s.name) + " has the name of one from " +
                    quoted(twin->file) + ": its hexes are written after " +
                    quoted(name));
    s.name = name;
  }
}

std::string routes_text(const std::vector<read_sector> &sectors,
                        const std::vector<region_jump> &jumps) {
  const bool named = sectors.size() > 1;
  const auto end_text = [&](const region_end &e) {
    const std::string hex = hex_text(e.hex.column, e.hex.row);
    return named ? field_text(sectors[e.sector].name) + " " + hex : hex;
  };
  std::string out = "from\tto\tparsecs\tcredits\n";
  for (const region_jump &j : jumps) {
    out += end_text(j.from) + "\t" + end_text(j.to) + "\t" +
           std::to_string(j.parsecs) + "\t" + std::to_string(j.credits) + "\n";
  }
  return out;
}

int run_routes(int argc, char **argv, const closed_streams &closed) {
  const routes_options options = read_arguments(argc, argv);
  if (closed[1]) {
    say("standard output is closed: the routes have nowhere to go");
    return 2;
  }
  // The data is read whole, as for a book: no note of what a list cannot
  // hold, which the trade does not read.
  import_run run{.out = nullptr, .err = stderr, .for_book = true};
  std::vector<read_sector> sectors;
  bool failed = false;
  for (const char *path : options.files) {
    read_sector sector;
    if (read_file(run, path, sector)) {
      sectors.push_back(std::move(sector));
    } else {
      failed = true;
    }
  }
  tell_apart(run, sectors);
  std::vector<region_sector> region;
  region.reserve(sectors.size());
  for (const read_sector &s : sectors) {
    region.push_back({s.x, s.y, s.systems.systems});
  }
  const region_routes routes = routes_of_region(region, options.max_jump);
  std::vector<std::string> files;
  files.reserve(sectors.size());
  for (const read_sector &r : sectors) {
    files.emplace_back(r.file);
  }
  say_apart(run, files, routes);
  // Credits past what a count of 64 bits holds (a population far beyond
  // any published) are written as its most, and said.
  if (std::any_of(
          routes.jumps.begin(), routes.jumps.end(), [](const region_jump &j) {
            return j.credits == std::numeric_limits<std::uint64_t>::max();
          })) {
    say("warning: some jumps carry more credits than " +
        std::to_string(std::numeric_limits<std::uint64_t>::max()) +
        ", the most that is counted; that is written for them");
    count_level(run.counts, finding_level::warning);
  }
  const std::string text = routes_text(sectors, routes.jumps);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0) {
    fail_write(errno != 0 ? errno : EIO);
  }
  // The routes are whole; findings that could not all be written fail
  // the run by its status.
  return end_status(run, failed);
}

}  // namespace

int main(int argc, char **argv) {
  const closed_streams closed = open_standard_streams();
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-routes";
  try {
    return run_routes(argc, argv, closed);
  } catch (const std::bad_alloc &) {
    std::fflush(stdout);
    say("out of memory");
    return 2;
  }
}
