// The findings of quorin-check: their kinds, how many of each a file
// shows, the counts, and the words they are written with.
#ifndef QUORIN_CHECK_REPORT_H_
#define QUORIN_CHECK_REPORT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"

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
  separator,
  line_end,
  carriage_return,
  utf8,
  directive,
  unknown_version,
  code,
  same_hex,
  beyond_sector,
};
constexpr std::size_t finding_kinds = 15;

// What the checks of one file keep from line to line.
struct file_check {
  const char *name;
  check_counts *counts;
  std::size_t line = 1;  // the physical line being checked
  std::array<std::size_t, finding_kinds> shown{};
  std::array<std::size_t, finding_kinds> hidden{};
  std::array<std::size_t, finding_kinds> first_hidden{};
  std::size_t version_line = 0;  // where the last directive stands
  bool stopped = false;          // the map reads no further
};

// Counts a finding; true when it is to be shown, false when its kind has
// been shown enough in this file.
bool count_finding(file_check &fc, finding kind, severity level);

// Writes "FILE:LINE:COLUMN: severity: text"; column counted from 1.
void write_finding(const file_check &fc, severity level, std::size_t line,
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

// A note that belongs to a finding just shown, at another line.
void report_note(file_check &fc, std::size_t line, std::size_t column,
                 std::string_view text);

// The notes on the findings of each kind that were counted, not shown.
void report_hidden(file_check &fc);

// A text in quotes, control characters and (in text that is not UTF-8)
// bytes above 127 written as escapes.
std::string quoted(std::string_view text);

// "1 column", "2 columns".
std::string plural(std::size_t n, std::string_view one, std::string_view many);

// A hex number as the maps write it: "0304".
std::string hex_text(std::int32_t column, std::int32_t row);

// A text without the newline and carriage return at its end.
std::string_view without_line_end(std::string_view text);

#endif  // QUORIN_CHECK_REPORT_H_
