// quorin-check [FILE...]: reports the lines of each list of systems that
// the map will misread, on standard error.  Exit status 0 when it finds
// no warning or error, 1 when it does, 2 when a file cannot be read or
// the usage is wrong.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "diagnostics.h"
#include "output_buffer.h"

namespace {

constexpr const char *usage_text =
    "usage: %s [FILE...]\n"
    "Reads each FILE (standard input when there is none, or for -) as\n"
    "quorin does, and reports on standard error the lines that the map\n"
    "will misread: FILE:LINE:COLUMN: warning: what the map makes of it.\n"
    "Exit status: 0 when there is no warning or error, 1 when there is,\n"
    "2 when a file cannot be read.\n";

// A read error while checking ends that file, not the run.
struct read_failure {};

[[noreturn]] void stop_file(int /*status*/) {
  throw read_failure{};
}

void cannot_read(const char *name, int error) {
  out_flush();
  std::fprintf(stderr, "%s: %s: %s\n", progname, name, std::strerror(error));
}

// Checks one file; false when it cannot be read.
bool check_file(const char *path, check_counts &counts) {
  const bool is_stdin = std::strcmp(path, "-") == 0;
  const char *name = is_stdin ? "<stdin>" : path;
  std::FILE *file = is_stdin ? stdin : std::fopen(path, "r");
  if (file == nullptr) {
    cannot_read(name, errno);
    return false;
  }
  struct stat info {};
  if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    cannot_read(name, EISDIR);
    if (!is_stdin) {
      std::fclose(file);
    }
    return false;
  }
  bool read = true;
  try {
    check_stream(file, name, counts);
  } catch (const read_failure &) {
    read = false;  // the reader has said why
  }
  if (!is_stdin) {
    std::fclose(file);
  }
  return read;
}

std::string counted(std::size_t n, std::string_view what) {
  return std::to_string(n) + ' ' + std::string(what) + (n == 1 ? "" : "s");
}

// "3 warnings, 1 error and 2 notes found.", or nothing.
void summarize(const check_counts &counts) {
  std::string parts[3];
  std::size_t n = 0;
  if (counts.errors > 0) {
    parts[n++] = counted(counts.errors, "error");
  }
  if (counts.warnings > 0) {
    parts[n++] = counted(counts.warnings, "warning");
  }
  if (counts.notes > 0) {
    parts[n++] = counted(counts.notes, "note");
  }
  if (n == 0) {
    return;
  }
  std::string line;
  for (std::size_t i = 0; i < n; ++i) {
    line += (i == 0 ? "" : i + 1 == n ? " and " : ", ") + parts[i];
  }
  out_write(line + " found.\n");
}

}  // namespace

int main(int argc, char **argv) {
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin-check";
  out_set_file(stderr);
  set_quit_hook(stop_file);
  // The usage is settled before any file is read.
  std::vector<const char *> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options && arg == "--help") {
      std::printf(usage_text, progname);
      return 0;
    }
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, usage_text, progname);
      return 2;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) {
    files.push_back("-");
  }
  check_counts counts;
  bool unreadable = false;
  for (const char *file : files) {
    unreadable = !check_file(file, counts) || unreadable;
  }
  summarize(counts);
  out_flush();
  if (unreadable) {
    return 2;
  }
  return counts.warnings + counts.errors > 0 ? 1 : 0;
}
