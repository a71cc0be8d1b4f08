/*
 * Messages funnel through say_to, which puts progname first; say fixes the stream to stderr, and
 * complain adds the system's text for an errno. Help and version text goes to standard output and
 * ends the process, with status 0 once flushed, or 2 through fail_write. open_input hands over a
 * descriptor that the caller gives back to close_input.
 */
#include "program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diagnostics.h"

std::string_view quorin_version() {
  return QUORIN_VERSION;
}

std::string with_program_name(std::string_view text) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t mark = text.find("%s", at);
    // After the last mark, mark is npos, and substr clips the oversized count to the tail.
    out += text.substr(at, mark - at);
    if (mark == std::string_view::npos) {
      return out;
    }
    out += progname;
    at = mark + 2;
  }
}

int say_to(std::FILE *out, std::string_view text) {
  // Cleared first, so that a failure which sets no errno yields EIO, not a stale error.
  errno = 0;
  if (std::fprintf(out, "%s: %.*s\n", progname, static_cast<int>(text.size()),
                   text.data()) < 0) {
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

void say(std::string_view text) {
  say_to(stderr, text);
}

void complain(const char *what, int error) {
  say(std::string(what) + ": " + std::strerror(error));
}

std::optional<opened_input> open_input(const char *path) {
  opened_input in;
  in.standard = std::strcmp(path, "-") == 0;
  in.name = in.standard ? "<stdin>" : path;
  in.fd = in.standard ? STDIN_FILENO : open(path, O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) {
    complain(in.name, errno);
    return std::nullopt;
  }
  struct stat info {};
  // Opening a directory read-only succeeds, so it has to be caught here, before a read fails.
  if (fstat(in.fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    complain(in.name, EISDIR);
    close_input(in);
    return std::nullopt;
  }
  return in;
}

void close_input(const opened_input &input) {
  if (!input.standard) {
    close(input.fd);
  }
}

void fail_write(int error) {
  complain("write error", error);
  std::exit(2);
}

void print_and_exit(std::string_view text) {
  errno = 0;
  // Output is buffered, so a full disk may only show at the flush.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0) {
    fail_write(errno != 0 ? errno : EIO);
  }
  std::exit(0);
}

void print_version_and_exit() {
  print_and_exit(std::string(progname) + " " + std::string(quorin_version()) +
                 "\n");
}
