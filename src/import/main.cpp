// quorin-import [options] [FILE...]: converts sector data in the layouts
// that it is published in, or in quorin's own formats, into one list of
// format 2 lines on standard output.  Exit status 0 when every system was
// written, 1 when rows could not be converted, 2 when a file cannot be
// read, its layout cannot be told, the output cannot be written, or the
// usage is wrong.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check_report.h"
#include "diagnostics.h"
#include "import.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [--from tab|columns|old|quorin] [--subsector X]\n"
    "       [--hexes CCRR-CCRR] [FILE...]\n"
    "Converts sector data in its published layouts, or in quorin's own\n"
    "formats, from each FILE (standard input when there is none, or for -)\n"
    "into one list in format 2 on standard output, and reports on standard\n"
    "error what it cut, changed or could not convert.\n"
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

// Reads a whole file; false with errno set when it cannot be read.
bool read_all(std::FILE *file, std::string &bytes) {
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  char block[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.append(block, n);
  }
  return std::ferror(file) == 0;
}

// The value of an option: the next argument.
const char *value_of(int &i, int argc, char **argv) {
  if (i + 1 >= argc) {
    usage();
  }
  return argv[++i];
}

}  // namespace

int main(int argc, char **argv) {
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-import";
  import_options options;
  std::vector<const char *> files;
  bool more_options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (more_options && arg == "--help") {
      errno = 0;
      if (std::printf(usage_text, progname) < 0 || std::fflush(stdout) != 0) {
        fail_write(errno != 0 ? errno : EIO);
      }
      return 0;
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
      options.hexes = parse_hexes(value_of(i, argc, argv));
      if (!options.hexes) {
        usage();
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
  import_run run{stdout, stderr, {}, false, {}, 0, {}};
  start_list(run);
  bool failed = false;
  for (const char *path : files) {
    const bool is_stdin = std::strcmp(path, "-") == 0;
    const char *name = is_stdin ? "<stdin>" : path;
    std::FILE *file = is_stdin ? stdin : std::fopen(path, "r");
    std::string bytes;
    if (file == nullptr || !read_all(file, bytes)) {
      complain(name, errno);
      failed = true;
    } else if (!import_file(run, name, bytes, options)) {
      failed = true;
    }
    if (file != nullptr && !is_stdin) {
      std::fclose(file);
    }
    if (run.write_error != 0) {
      fail_write(run.write_error);
    }
  }
  errno = 0;
  if (std::fflush(stdout) != 0) {
    fail_write(errno != 0 ? errno : EIO);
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
