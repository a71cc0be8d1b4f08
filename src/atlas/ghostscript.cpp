/*
 * Follows Ghostscript's standard error and judges what it left behind. hear_ghostscript cuts the
 * stream into lines, keeps the page report and the first error line in ghostscript_said, and
 * echoes the rest; the other two functions check the end of the PDF and put a child's status into
 * words.
 */
#include "ghostscript.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

void hear_ghostscript(int fd, ghostscript_said &said) {
  constexpr std::string_view report = "%%quorin pages ";
  std::string line;
  std::array<char, 4096> block;
  const auto end_line = [&] {
    if (line.starts_with(report)) {
      // The line "%%quorin pages 12" gives 12, and is not echoed.
      said.pages = std::strtoul(line.c_str() + report.size(), nullptr, 10);
    } else {
      if (said.error.empty() && (line.find("Error") != std::string::npos ||
                                 line.find("error") != std::string::npos)) {
        said.error = line;
      }
      line += '\n';
      std::fwrite(line.data(), 1, line.size(), stderr);
    }
    line.clear();
  };
  for (;;) {
    const ssize_t n = read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      const char c = block[static_cast<std::size_t>(i)];
      if (c == '\n') {
        end_line();
      } else if (c == '\r' && !line.starts_with(report)) {
        // A progress count, shown over itself.
        line += c;
        std::fwrite(line.data(), 1, line.size(), stderr);
        line.clear();
      } else if (line.size() < 4096) {
        line += c;
      }
    }
    std::fflush(stderr);
  }
  // The stream may end without a newline, and its last words may be the error.
  if (!line.empty()) {
    end_line();
  }
  close(fd);
}

bool ends_with_trailer(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size < 6) {
    return false;
  }
  std::array<char, 32> tail{};
  // A file of 100 bytes is read from byte 68; one shorter than 32 from its start.
  const off_t from = std::max<off_t>(0, info.st_size - 32);
  const ssize_t n = pread(fd, tail.data(), tail.size(), from);
  if (n <= 0) {
    return false;
  }
  std::string_view end(tail.data(), static_cast<std::size_t>(n));
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r')) {
    end.remove_suffix(1);
  }
  return end.ends_with("%%EOF");
}

std::string ending_of(int status) {
  // The reverse of wait_child's 128 and the signal: 137 gives signal 9.
  if (status > 128 && status < 128 + 65) {
    return "it was ended by signal " + std::to_string(status - 128) + " (" +
           strsignal(status - 128) + ")";
  }
  return "it ended with status " + std::to_string(status);
}
