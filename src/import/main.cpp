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
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics.h"
#include "findings.h"
#include "import.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [--from tab|columns|old|quorin] [--subsector X]\n"
    "       [--hexes CCRR-CCRR] [FILE...]\n"
    "Converts sector data in its published layouts, or in quorin's own\n"
    "formats, from each FILE (standard input when there is none, or for -)\n"
    "into one list in format 2 on standard output, and reports on standard\n"
    "error what the maps will show otherwise than the data, and what the\n"
    "list cannot hold.\n"
    "  --from L        read every file in layout L instead of telling it\n"
    "  --subsector X   only the systems of subsector X, A to P\n"
    "  --hexes R       only the systems in the rectangle R, as 0911-1620\n"
    "Exit status: 0 when every system was written, 1 when some rows could\n"
    "not be converted, 2 when a file cannot be read, its layout cannot be\n"
    "told, the output cannot be written, or the usage is wrong.\n";

void complain(const char *what, int error) {
  std::fprintf(stderr, "%s: %s: %s\n", progname, what, std::strerror(error));
}

[[noreturn]] void usage() {
  std::fprintf(stderr, usage_text, progname);
  std::exit(2);
}

[[noreturn]] void fail_write(int error) {
  complain("write error", error);
  std::exit(2);
}

// The value of an option: the next argument.
const char *value_of(int &i, int argc, char **argv) {
  if (i + 1 >= argc) {
    usage();
  }
  return argv[++i];
}

// Reads the options into options and the files into files.
void read_arguments(int argc, char **argv, import_options &options,
                    std::vector<const char *> &files) {
  bool more_options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (more_options && arg == "--help") {
      errno = 0;
      if (std::printf(usage_text, progname) < 0 || std::fflush(stdout) != 0) {
        fail_write(errno != 0 ? errno : EIO);
      }
      std::exit(0);
    }
    if (more_options && arg == "--") {
      more_options = false;
    } else if (more_options && arg == "--from") {
      options.from = layout_named(value_of(i, argc, argv));
      if (!options.from) {
        usage();
      }
    } else if (more_options && arg == "--subsector") {
      const std::string_view x = value_of(i, argc, argv);
      if (x.size() != 1 || x[0] < 'A' || x[0] > 'P') {
        usage();
      }
      options.subsector = x[0];
    } else if (more_options && arg == "--hexes") {
      const char *value = value_of(i, argc, argv);
      options.hexes = parse_hexes(value);
      if (!options.hexes) {
        usage();
      }
      if (!is_upright(*options.hexes)) {
        std::fprintf(stderr,
                     "%s: --hexes %s holds no hex: its first hex is the top "
                     "left corner and its second the bottom right, as in "
                     "0101-3240\n",
                     progname, value);
        std::exit(2);
      }
    } else if (more_options && arg.size() > 1 && arg[0] == '-') {
      usage();
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    files.push_back("-");
  }
}

int run_import(int argc, char **argv) {
  import_options options;
  std::vector<const char *> files;
  read_arguments(argc, argv, options, files);
  import_run run{.out = stdout, .err = stderr};
  start_list(run);
  bool failed = false;
  for (const char *path : files) {
    failed = !import_path(run, path, options) || failed;
    if (run.write_error != 0) {
      fail_write(run.write_error);
    }
  }
  flush_list(run);
  errno = 0;
  if (run.write_error != 0 || std::fflush(stdout) != 0) {
    fail_write(run.write_error != 0 ? run.write_error
               : errno != 0         ? errno
                                    : EIO);
  }
  const std::string counts = counts_line(run.counts);
  if (!counts.empty() && std::fputs(counts.c_str(), stderr) == EOF) {
    fail_write(errno != 0 ? errno : EIO);
  }
  if (failed) {
    return 2;
  }
  return run.skipped ? 1 : 0;
}

}  // namespace

int main(int argc, char **argv) {
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-import";
  try {
    return run_import(argc, argv);
  } catch (const std::bad_alloc &) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: out of memory\n", progname);
    return 2;
  }
}
