// The findings of quorin-check: their kinds, how many of each a file
// shows, the counts, and the words they are written with.
#ifndef QUORIN_CHECK_REPORT_H_
#define QUORIN_CHECK_REPORT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

struct check_counts;

enum class severity : std::uint8_t { note, warning, error };

// The kinds of finding; each is shown at most check_shown_max times in a
// file.
enum class finding : std::uint8_t {
  long_line,
  blank_line,
  byte_order_mark,
  tab,
  zero_byte,
  hex_field,
  long_name,
  separator,
  line_end,
  carriage_return,
  mac_line_ends,
  utf8,
  directive,
  unknown_version,
  code,
  same_hex,
  beyond_sector,
  published_layout,
};
constexpr std::size_t finding_kinds = 18;

// What the checks of one file keep from line to line.
struct file_check {
  const char *name;
  check_counts *counts;
  std::FILE *out;  // where the findings go
  // A trial reading: a warning or error is only noted in found, never
  // counted or written, and no hex is taken.
  bool trial = false;
  bool found = false;
  int version = 1;       // the format that the map reads the lines by
  std::size_t line = 1;  // the physical line being checked
  std::array<std::size_t, finding_kinds> shown{};
  std::array<std::size_t, finding_kinds> hidden{};
  std::array<std::size_t, finding_kinds> first_hidden{};
  std::size_t version_line = 0;  // where the last directive stands
  bool stopped = false;          // the map reads no further
  int write_error = 0;           // errno of a failed write of a finding
};

// Counts a finding; true when it is to be shown, false when its kind has
// been shown enough in this file, or the reading is a trial.
bool count_finding(file_check &fc, finding kind, severity level);

// Writes "FILE:LINE:COLUMN: severity: text" at once; column counted from
// 1.  A failed write stops the checks, with its error in fc.
void write_finding(file_check &fc, severity level, std::size_t line,
                   std::size_t column, std::string_view text);

// Reports a finding at a column of the current line, counted from 0.
// text() makes its words, only when it is shown.  Returns whether it was.
template <typename Text>
bool report(file_check &fc, finding kind, severity level, std::size_t column,
            const Text &text) {
  if (!count_finding(fc, kind, level)) {
    return false;
  }
  write_finding(fc, level, fc.line, column + 1, text());
  return true;
}

// Counts a finding of a level, of no kind.
void count_level(file_check &fc, severity level);

// A further finding about the line of one just reported: shown when that
// one was, and counted, but not as another of its kind.
template <typename Text>
void report_more(file_check &fc, bool shown, severity level, std::size_t column,
                 const Text &text) {
  if (fc.trial) {
    fc.found = fc.found || level != severity::note;
    return;
  }
  count_level(fc, level);
  if (shown) {
    write_finding(fc, level, fc.line, column + 1, text());
  }
}

// A note that belongs to a finding just shown, at another line.
void report_note(file_check &fc, std::size_t line, std::size_t column,
                 std::string_view text);

// The notes on the findings of each kind that were counted, not shown.
void report_hidden(file_check &fc);

// A text in quotes, with backslashes, control characters and (in text
// that is not UTF-8) bytes above 127 written as escapes.
std::string quoted(std::string_view text);

// "3 warnings, 1 error and 2 notes found.\n", or empty when all are 0.
std::string counts_line(const check_counts &counts);

// "1 column", "2 columns".
std::string plural(std::size_t n, std::string_view one, std::string_view many);

// A hex number as the maps write it: "0304".
std::string hex_text(std::int32_t column, std::int32_t row);

// A text without the newline and carriage return at its end.
std::string_view without_line_end(std::string_view text);

#endif  // QUORIN_CHECK_REPORT_H_
