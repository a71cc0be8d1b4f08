// A file read line by line in one pass, in memory bounded by the longest
// line that it takes: lines end with a newline, a carriage return and a
// newline, or (in a file whose first line's worth of bytes has carriage
// returns and no newline, as old Mac files have) a carriage return
// alone.  A line longer than line_max is not held: it is passed over to
// its end and reported as too long.
#ifndef QUORIN_IMPORT_LINE_READER_H_
#define QUORIN_IMPORT_LINE_READER_H_

#include <array>
#include <cstddef>
#include <string_view>

// The longest line that is read.
constexpr std::size_t line_max = std::size_t{1} << 16;

struct line_reader {
  int fd = -1;
  int error = 0;           // errno of a read error; the lines end there
  bool at_end = false;     // the input has no more bytes
  bool cr_lines = false;   // lines end with a carriage return alone
  bool decided = false;    // whether the line end is known yet
  bool started = false;    // whether the first bytes have been looked at
  std::size_t number = 0;  // of the last line taken, from 1
  std::size_t begin = 0;   // the unread bytes are buffer[begin, end)
  std::size_t end = 0;
  std::array<char, 2 * line_max> buffer;
};

// Starts reading a descriptor from its beginning.
void start_lines(line_reader &reader, int fd);

// Whether the input's first block, as one read gives it, holds no NUL
// byte, as no text does; it is read here where no line has been taken.
bool starts_as_text(line_reader &reader);

// What the next line is.
enum class line_status : std::uint8_t { line, too_long, end };

struct taken_line {
  line_status status;
  std::string_view text;  // without its line end; valid until the next
};

// The next line.  At the end of the input, or after a read error, which
// is then in reader.error, the status is end.
taken_line take_line(line_reader &reader);

#endif  // QUORIN_IMPORT_LINE_READER_H_
