// quorin-check [FILE...]: reports the lines of each list of systems that
// the map will misread, on standard error.  Exit status 0 when it finds
// no warning or error, 1 when it does, 2 when a file cannot be read, the
// findings cannot be written or the usage is wrong.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "diagnostics.h"
#include "findings.h"
#include "program.h"
#include "standard_streams.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [FILE...]\n"
    "       %s -h | --help | --version\n"
    "Reads each FILE (standard input when there is none, or for -) as\n"
    "quorin does, and reports on standard error the lines that the map\n"
    "will misread: FILE:LINE:COLUMN: warning: what the map makes of it.\n"
    "Exit status: 0 when there is no warning or error, 1 when there is,\n"
    "2 when a file cannot be read or the findings cannot be written.\n";

std::string usage_words() {
  return with_program_name(usage_text);
}

// Checks one file; false when it cannot be read.
bool check_file(const char *path, finding_counts &counts, hex_table &hexes) {
  const std::optional<opened_input> in = open_input(path);
  if (!in) {
    return false;
  }
  std::FILE *file = in->standard ? stdin : fdopen(in->fd, "r");
  if (file == nullptr) {
    complain(in->name, errno);
    close_input(*in);
    return false;
  }
  const check_status status =
      check_stream(file, in->name, stderr, counts, hexes);
  if (!in->standard) {
    std::fclose(file);
  }
  if (status.write_error != 0) {
    fail_write(status.write_error);
  }
  if (status.read_error != 0) {
    complain(in->name, status.read_error);
    return false;
  }
  return true;
}

// The counts' line, when there is anything to count.
void summarize(const finding_counts &counts) {
  const std::string line = counts_line(counts);
  if (line.empty()) {
    return;
  }
  errno = 0;
  if (std::fputs(line.c_str(), stderr) == EOF || std::fflush(stderr) != 0) {
    fail_write(errno != 0 ? errno : EIO);
  }
}

}  // namespace

int main(int argc, char **argv) {
  open_standard_streams();
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-check";
  // The usage is settled before any file is read.
  std::vector<const char *> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && (arg == "--help" || arg == "-h")) {
      print_and_exit(usage_words());
    }
    if (options && arg == "--version") {
      print_version_and_exit();
    }
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fputs(usage_words().c_str(), stderr);
      return 2;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    files.push_back("-");
  }
  finding_counts counts;
  const std::unique_ptr<hex_table> hexes = new_hex_table();
  bool unreadable = false;
  for (const char *file : files) {
    unreadable = !check_file(file, counts, *hexes) || unreadable;
  }
  summarize(counts);
  if (unreadable) {
    return 2;
  }
  return counts.warnings + counts.errors > 0 ? 1 : 0;
}
