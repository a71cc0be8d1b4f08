// quorin-import [options] [FILE...]: converts sector data in the layouts
// that it is published in, or in quorin's own formats, into one list of
// format 2 lines on standard output.  Exit status 0 when every system was
// written, 1 when rows could not be converted, 2 when a file cannot be
// read, its layout cannot be told, the output cannot be written, or the
// usage is wrong.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "sector_data.h"
#include "standard_streams.h"
#include "subsector.h"
#include "trade_worlds.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [--from tab|columns|old|quorin] [--subsector X]\n"
    "       [--hexes CCRR-CCRR] [--atlas-data FILE.ps [--trade-routes]]\n"
    "       [--metadata FILE.xml | --no-metadata] [FILE...]\n"
    "       %s -h | --help | --version\n"
    "Converts sector data in its published layouts, or in quorin's own\n"
    "formats, from each FILE (standard input when there is none, or for -)\n"
    "into one list in format 2 on standard output, and reports on standard\n"
    "error what the maps will show otherwise than the data, and what the\n"
    "list cannot hold.\n"
    "  --from L        read every file in layout L instead of telling it\n"
    "  --subsector X   only the systems of subsector X, A to P\n"
    "  --hexes R       only the systems in the rectangle R, as 0911-1620\n"
    "  --atlas-data F  write to F what the list cannot hold, for the atlas:\n"
    "                  names, the systems' fields whole, borders, routes\n"
    "  --trade-routes  and in it the routes that trade takes, worked out\n"
    "                  from the worlds, each jump with its class\n"
    "  --metadata F    the sector's metadata is F, not the .xml file beside\n"
    "                  the first file\n"
    "  --no-metadata   read no metadata\n"
    "Exit status: 0 when every system was written, 1 when some rows could\n"
    "not be converted, 2 when a file cannot be read, its layout cannot be\n"
    "told, none of its lines is a system, the output or the findings cannot\n"
    "be written, or the usage is wrong.\n";

std::string usage_words() {
  return with_program_name(usage_text);
}

[[noreturn]] void usage() {
  std::fputs(usage_words().c_str(), stderr);
  std::exit(2);
}

// The value of an option: the next argument.
const char *value_of(int &i, int argc, char **argv) {
  if (i + 1 >= argc) {
    usage();
  }
  return argv[++i];
}

// What the run writes beside the list, and where it reads the metadata.
struct data_options {
  const char *atlas_data = nullptr;
  std::optional<std::string> metadata;
  bool no_metadata = false;
  bool trade_routes = false;
};

// Reads the options into options and the files into files.
void read_arguments(int argc, char **argv, import_options &options,
                    data_options &data, std::vector<const char *> &files) {
  bool more_options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (more_options && (arg == "--help" || arg == "-h")) {
      print_and_exit(usage_words());
    }
    if (more_options && arg == "--version") {
      print_version_and_exit();
    }
    if (more_options && arg == "--") {
      more_options = false;
    } else if (more_options && arg == "--from") {
      options.from = layout_named(value_of(i, argc, argv));
      if (!options.from) {
        usage();
      }
    } else if (more_options && arg == "--subsector") {
      const auto index = subsector_named(value_of(i, argc, argv));
      if (!index) {
        usage();
      }
      options.subsector = static_cast<char>('A' + *index);
    } else if (more_options && arg == "--hexes") {
      const char *value = value_of(i, argc, argv);
      options.hexes = parse_hexes(value);
      if (!options.hexes) {
        usage();
      }
      if (!is_upright(*options.hexes)) {
        say(holds_no_hex(value));
        std::exit(2);
      }
    } else if (more_options && arg == "--atlas-data") {
      data.atlas_data = value_of(i, argc, argv);
    } else if (more_options && arg == "--metadata") {
      data.metadata = value_of(i, argc, argv);
    } else if (more_options && arg == "--no-metadata") {
      data.no_metadata = true;
    } else if (more_options && arg == "--trade-routes") {
      data.trade_routes = true;
    } else if (more_options && arg.size() > 1 && arg[0] == '-') {
      usage();
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    files.push_back("-");
  }
  if (data.trade_routes && data.atlas_data == nullptr) {
    say("--trade-routes puts the routes into the atlas data: give "
        "--atlas-data FILE as well");
    std::exit(2);
  }
}

// The sector's data beside the list: the metadata of the first file that
// has one, the names that the files' own lines give, the systems.
void write_atlas_data(const data_options &data, const sector_metadata &m,
                      const system_table &systems,
                      const std::vector<trade_line> &trade) {
  std::FILE *out = std::fopen(data.atlas_data, "w");
  if (out == nullptr) {
    complain(data.atlas_data, errno);
    std::exit(2);
  }
  const std::string text = sector_data_definitions(m, systems.systems, trade);
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
      std::fclose(out) != 0) {
    complain(data.atlas_data, errno != 0 ? errno : EIO);
    std::exit(2);
  }
}

int run_import(int argc, char **argv, const closed_streams &closed) {
  import_options options;
  data_options data;
  std::vector<const char *> files;
  read_arguments(argc, argv, options, data, files);
  if (closed[1]) {
    say("standard output is closed: the list has nowhere to go");
    return 2;
  }
  import_run run{.out = stdout, .err = stderr};
  system_table systems;
  system_table own;  // of quorin's own lines, which trade too
  named_in_file names;
  std::optional<sector_metadata> metadata;
  if (data.atlas_data != nullptr) {
    run.data = &systems;
    run.names = &names;
    run.own_data = data.trade_routes ? &own : nullptr;
  }
  start_list(run);
  bool failed = false;
  for (const char *path : files) {
    failed = !import_path(run, path, options) || failed;
    if (run.write_error != 0) {
      fail_write(run.write_error);
    }
    if (data.atlas_data != nullptr && !data.no_metadata && !metadata) {
      metadata_found found =
          metadata_for(path, data.metadata, stderr, run.counts);
      metadata = std::move(found.metadata);
      failed = failed || found.failed;
    }
  }
  if (data.atlas_data != nullptr) {
    sector_metadata m = metadata.value_or(sector_metadata{});
    name_from_file(m, names);
    std::vector<trade_line> trade;
    if (data.trade_routes) {
      std::vector<system_data> all = systems.systems;
      all.insert(all.end(), own.systems.begin(), own.systems.end());
      trade = sector_trade_lines(all, jump_limit);
    }
    write_atlas_data(data, m, systems, trade);
  }
  flush_list(run);
  errno = 0;
  if (run.write_error != 0 || std::fflush(stdout) != 0) {
    fail_write(run.write_error != 0 ? run.write_error
               : errno != 0         ? errno
                                    : EIO);
  }
  // The list is whole; findings that could not all be written fail the
  // run by its status.
  return end_status(run, failed);
}

}  // namespace

int main(int argc, char **argv) {
  const closed_streams closed = open_standard_streams();
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-import";
  try {
    return run_import(argc, argv, closed);
  } catch (const std::bad_alloc &) {
    std::fflush(stdout);
    say("out of memory");
    return 2;
  }
}
