#include "program.h"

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
    out += text.substr(at, mark - at);
    if (mark == std::string_view::npos) {
      return out;
    }
    out += progname;
    at = mark + 2;
  }
}

void complain(const char *what, int error) {
  std::fprintf(stderr, "%s: %s: %s\n", progname, what, std::strerror(error));
}

void fail_write(int error) {
  complain("write error", error);
  std::exit(2);
}

void print_and_exit(std::string_view text) {
  errno = 0;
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
