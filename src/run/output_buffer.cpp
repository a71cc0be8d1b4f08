/*
 * Collects output in one fixed buffer and writes it when the next piece does not fit or a flush is
 * asked for. A failed write ends the run, except in out_flush_quietly, which drops the error.
 */
#include "output_buffer.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "diagnostics.h"

namespace {

std::array<char, 1 << 16> buffer;
std::size_t used = 0;
std::FILE *sink = nullptr;

std::FILE *file() {
  return sink != nullptr ? sink : stdout;
}

// Writes out the buffer; returns the errno of a failed write, or 0.
int drain() {
  std::size_t n = used;
  // Emptied before the write, so a later flush does not repeat bytes that failed.
  used = 0;
  errno = 0;
  if (n > 0 && std::fwrite(buffer.data(), 1, n, file()) != n) {
    return errno != 0 ? errno : EIO;
  }
  if (std::fflush(file()) != 0) {
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

[[noreturn]] void fail_write(int error) {
  std::fprintf(stderr, "%s: %s\n", progname, std::strerror(error));
  quit(1);
}

}  // namespace

void out_write(std::string_view bytes) {
  if (bytes.empty()) {
    return;
  }
  if (bytes.size() > buffer.size() - used) {
    out_flush();
    // Too large for even the empty buffer, so it goes straight out, after the earlier bytes to
    // keep their order.
    if (bytes.size() > buffer.size()) {
      errno = 0;
      if (std::fwrite(bytes.data(), 1, bytes.size(), file()) != bytes.size()) {
        fail_write(errno != 0 ? errno : EIO);
      }
      return;
    }
  }
  std::memcpy(buffer.data() + used, bytes.data(), bytes.size());
  used += bytes.size();
}

void out_flush() {
  if (int error = drain(); error != 0) {
    fail_write(error);
  }
}

void out_flush_quietly() {
  drain();
}

// Discards bytes not yet flushed; null goes back to standard output.
void out_set_file(std::FILE *file) {
  used = 0;
  sink = file;
}
