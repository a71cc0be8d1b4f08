// quorin-atlas [options] [FILE...]: a PDF atlas of the systems of the
// files, in any layout that quorin-import reads, in one command.  Exit
// status 0 when the PDF is written, 1 when it is written but rows could
// not be converted, 2 when a step fails or the usage is wrong.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "atlas.h"
#include "diagnostics.h"
#include "options.h"

namespace {

// The build tree's copy is given the sources' data directory; the
// installed program finds its data from where it is installed.
// NOLINTNEXTLINE(readability-redundant-string-init): empty when installed
constexpr std::string_view build_data_directory = QUORIN_ATLAS_DATADIR;
constexpr std::string_view installed_data_directory =
    QUORIN_ATLAS_RELATIVE_DATADIR;

std::string data_directory() {
  if (!build_data_directory.empty()) {
    return std::string(build_data_directory);
  }
  return own_directory() + "/" + std::string(installed_data_directory);
}

}  // namespace

int main(int argc, char **argv) {
  progname = "quorin-atlas";
  try {
    const read_options read = read_atlas_arguments(argc, argv);
    if (!read.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", progname, read.error.c_str());
      return 2;
    }
    if (read.options.help) {
      const std::string usage = atlas_usage(progname);
      if (std::fputs(usage.c_str(), stdout) == EOF ||
          std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: write error: %s\n", progname,
                     std::strerror(errno));
        return 2;
      }
      return 0;
    }
    return run_atlas(read.options, data_directory());
  } catch (const std::bad_alloc &) {
    std::fprintf(stderr, "%s: out of memory\n", progname);
    return 2;
  }
}
