#include "piece_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Reads what the stream has, up to a block; false at the end of the input
// or on a read error.  A stream with a descriptor is read with read(2),
// which returns what a pipe holds at once rather than waiting for a whole
// block, so that lines that come slowly are taken as they come.
bool refill(piece_reader &reader) {
  reader.pos = 0;
  reader.len = 0;
  errno = 0;
  const int fd = fileno(reader.file);
  if (fd < 0) {
    reader.len = std::fread(reader.block.data(), 1, block_size, reader.file);
    if (std::ferror(reader.file) != 0) {
      reader.error = errno != 0 ? errno : EIO;
      reader.len = 0;
    }
    return reader.len > 0;
  }
  ssize_t n = 0;
  do {
    n = read(fd, reader.block.data(), block_size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    reader.error = errno;
    return false;
  }
  reader.len = static_cast<std::size_t>(n);
  return n > 0;
}

// The length of the piece at the start of p[0, limit): up to and
// including a newline, or all of it.
std::size_t piece_length(const char *p, std::size_t limit) {
  const void *newline = std::memchr(p, '\n', limit);
  if (newline == nullptr) {
    return limit;
  }
  return static_cast<std::size_t>(static_cast<const char *>(newline) - p) + 1;
}

piece piece_of(const char *p, std::size_t n) {
  const void *zero = std::memchr(p, '\0', n);
  const std::size_t text =
      zero != nullptr
          ? static_cast<std::size_t>(static_cast<const char *>(zero) - p)
          : n;
  return {{p, n}, text};
}

// Takes n bytes at the reader's position.
const char *advance(piece_reader &reader, std::size_t n) {
  const char *from = reader.block.data() + reader.pos;
  reader.pos += n;
  return from;
}

}  // namespace

void start_reading(piece_reader &reader, std::FILE *file) {
  reader.file = file;
  reader.error = 0;
  reader.pos = 0;
  reader.len = 0;
}

piece take_piece(piece_reader &reader) {
  if (reader.pos == reader.len && !refill(reader)) {
    return {{}, 0};
  }
  const std::size_t avail = reader.len - reader.pos;
  std::size_t n = piece_length(reader.block.data() + reader.pos,
                               std::min(piece_max, avail));
  if (n < avail || n == piece_max || reader.block[reader.pos + n - 1] == '\n') {
    return piece_of(advance(reader, n), n);
  }
  // The piece runs on past the end of the block: gather it in carry.
  std::memcpy(reader.carry.data(), advance(reader, n), n);
  while (n < piece_max && reader.carry[n - 1] != '\n' && refill(reader)) {
    const std::size_t more =
        piece_length(reader.block.data(), std::min(piece_max - n, reader.len));
    std::memcpy(reader.carry.data() + n, advance(reader, more), more);
    n += more;
  }
  if (reader.error != 0) {
    return {{}, 0};
  }
  return piece_of(reader.carry.data(), n);
}
