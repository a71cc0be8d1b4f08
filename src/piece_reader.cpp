#include "piece_reader.h"

#include <algorithm>
#include <cstring>

#include "diagnostics.h"

namespace {

// Refills the block; false at end of input.
bool refill(piece_reader &reader) {
  reader.pos = 0;
  reader.len =
      std::fread(reader.block.data(), 1, reader.block.size(), reader.file);
  if (std::ferror(reader.file) != 0) {
    fail_errno(reader.name);
  }
  return reader.len > 0;
}

}  // namespace

std::size_t next_piece(piece_reader &reader, line_buffer &line) {
  std::size_t n = 0;
  while (n < piece_max) {
    if (reader.pos == reader.len && !refill(reader)) {
      break;
    }
    const char *from = reader.block.data() + reader.pos;
    std::size_t want = std::min(piece_max - n, reader.len - reader.pos);
    const void *newline = std::memchr(from, '\n', want);
    std::size_t take = newline != nullptr
                           ? static_cast<std::size_t>(
                                 static_cast<const char *>(newline) - from) +
                                 1
                           : want;
    std::memcpy(line.data() + n, from, take);
    n += take;
    reader.pos += take;
    if (newline != nullptr) {
      break;
    }
  }
  // n is at most piece_max, and line has room for one byte more.
  // cppcheck-suppress containerOutOfBounds
  line[n] = '\0';
  return n;
}
