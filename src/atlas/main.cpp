// quorin-atlas [options] [FILE...]: a PDF atlas of the systems of the
// files, in any layout that quorin-import reads, in one command.  Exit
// status 0 when the PDF is written, 1 when it is written but rows could
// not be converted, 2 when a step fails or the usage is wrong.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "atlas.h"
#include "diagnostics.h"
#include "options.h"
#include "output.h"
#include "program.h"
#include "standard_streams.h"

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
  const closed_streams closed = open_standard_streams();
  progname = "quorin-atlas";
  try {
    const read_options read = read_atlas_arguments(argc, argv);
    if (!read.error.empty()) {
      say(read.error);
      return 2;
    }
    if (read.options.help) {
      print_and_exit(atlas_usage(progname));
    }
    if (read.options.version) {
      print_version_and_exit();
    }
    const auto &output = read.options.output;
    if (closed[1] && (!output || descriptor_named(*output) == STDOUT_FILENO)) {
      say("standard output is closed: give -o FILE.pdf");
      return 2;
    }
    return run_atlas(read.options, data_directory());
  } catch (const std::bad_alloc &) {
    say("out of memory");
    return 2;
  }
}
