#include "line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Moves the unread bytes to the front and reads what the input has
// behind them; false when nothing more came.
bool refill(line_reader &reader) {
  if (reader.at_end) {
    return false;
  }
  const std::size_t unread = reader.end - reader.begin;
  std::memmove(reader.buffer.data(), reader.buffer.data() + reader.begin,
               unread);
  reader.begin = 0;
  reader.end = unread;
  ssize_t n = 0;
  do {
    n = read(reader.fd, reader.buffer.data() + reader.end,
             reader.buffer.size() - reader.end);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    reader.error = n < 0 ? errno : 0;
    reader.at_end = true;
    return false;
  }
  reader.end += static_cast<std::size_t>(n);
  return true;
}

// Where the line that starts at begin ends, from byte from on: the byte
// of its line end, or the end of the buffer when it has none yet.
std::size_t find_end(const line_reader &reader, std::size_t from) {
  const char *data = reader.buffer.data();
  const char mark = reader.cr_lines ? '\r' : '\n';
  const void *at = std::memchr(data + from, mark, reader.end - from);
  return at != nullptr
             ? static_cast<std::size_t>(static_cast<const char *>(at) - data)
             : reader.end;
}

// Decides the line end by the first bytes of the input: carriage
// returns and no newline among them means carriage returns alone.
void decide_line_end(line_reader &reader) {
  for (bool more = true; !reader.decided;) {
    const char *data = reader.buffer.data() + reader.begin;
    const std::size_t size = reader.end - reader.begin;
    if (std::memchr(data, '\n', size) != nullptr) {
      reader.decided = true;
    } else if (!more || size >= line_max) {
      // No newline in a whole line's worth of bytes, or in the input: a
      // carriage return ends a line when a byte follows it, or when it
      // is the last of the input.
      const void *cr = std::memchr(data, '\r', size);
      const auto at =
          cr == nullptr
              ? size
              : static_cast<std::size_t>(static_cast<const char *>(cr) - data);
      reader.cr_lines = at + 1 < size || (at < size && reader.at_end);
      reader.decided = true;
    } else {
      more = refill(reader);
    }
  }
}

// A line without the carriage return of a CRLF line end.
std::string_view without_cr(const line_reader &reader, std::string_view text) {
  if (!reader.cr_lines && text.ends_with('\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Passes over the rest of a line too long to hold, to its line end.
void skip_rest(line_reader &reader) {
  for (;;) {
    const std::size_t at = find_end(reader, reader.begin);
    if (at < reader.end) {
      reader.begin = at + 1;
      return;
    }
    reader.begin = reader.end;
    if (!refill(reader)) {
      return;
    }
  }
}

// Reads the input's first block, where it has not been read.
void read_first_block(line_reader &reader) {
  if (reader.started) {
    return;
  }
  reader.started = true;
  refill(reader);
  // A byte-order mark is no part of the first line.
  if (reader.end >= 3 &&
      std::memcmp(reader.buffer.data(), "\xEF\xBB\xBF", 3) == 0) {
    reader.begin = 3;
  }
}

}  // namespace

void start_lines(line_reader &reader, int fd) {
  reader.fd = fd;
  reader.error = 0;
  reader.at_end = false;
  reader.cr_lines = false;
  reader.decided = false;
  reader.started = false;
  reader.number = 0;
  reader.begin = 0;
  reader.end = 0;
}

bool starts_as_text(line_reader &reader) {
  read_first_block(reader);
  return std::memchr(reader.buffer.data(), '\0', reader.end) == nullptr;
}

taken_line take_line(line_reader &reader) {
  read_first_block(reader);
  decide_line_end(reader);
  std::size_t scanned = 0;  // bytes of the line searched for its end
  for (;;) {
    const std::size_t at = find_end(reader, reader.begin + scanned);
    if (at < reader.end) {
      ++reader.number;
      const std::size_t size = at - reader.begin;
      std::string_view text(reader.buffer.data() + reader.begin, size);
      reader.begin = at + 1;
      if (size > line_max) {
        return {line_status::too_long, {}};
      }
      return {line_status::line, without_cr(reader, text)};
    }
    scanned = reader.end - reader.begin;
    if (scanned > line_max) {
      ++reader.number;
      reader.begin = reader.end;
      skip_rest(reader);
      return {line_status::too_long, {}};
    }
    if (!refill(reader)) {
      break;
    }
  }
  // The last line, without a line end.
  if (reader.end == reader.begin) {
    return {line_status::end, {}};
  }
  if (reader.end - reader.begin > line_max) {
    ++reader.number;
    reader.begin = reader.end;
    return {line_status::too_long, {}};
  }
  const std::string_view text(reader.buffer.data() + reader.begin,
                              reader.end - reader.begin);
  reader.begin = reader.end;
  ++reader.number;
  return {line_status::line, without_cr(reader, text)};
}
