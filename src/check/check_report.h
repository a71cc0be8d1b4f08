// The findings of quorin-check: their kinds, and what the checks of a
// file keep from line to line.  Counting, showing and writing them are
// the shared findings' (findings.h).
#ifndef QUORIN_CHECK_REPORT_H_
#define QUORIN_CHECK_REPORT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "findings.h"
#include "hex_table.h"

using severity = finding_level;

// The kinds of finding; each is shown at most shown_max times in a file.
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
  tab_separated,
  long_line_part,  // a part of a long line after its second
};
constexpr std::size_t finding_kinds = 20;

// What each kind counts, in the note on those held back.
extern const std::array<std::string_view, finding_kinds> finding_plurals;

// What the checks of one file keep from line to line.
struct file_check {
  file_findings findings;
  // A trial reading: the levels of its findings go here, and nothing is
  // counted, written or taken.
  std::vector<severity> *trial = nullptr;
  int version = 1;               // the format that the map reads the lines by
  std::size_t line = 1;          // the physical line being checked
  std::size_t version_line = 0;  // where the last directive stands
  bool stopped = false;          // the map reads no further
  hex_table *hexes = nullptr;    // the first system of each hex
};

// Counts a finding; true when it is to be shown, false when its kind has
// been shown enough in this file, or the reading is a trial.
bool count_finding(file_check &fc, finding kind, severity level);

// Writes a finding of the current line at once; column counted from 1.
// A failed write stops the checks.
void write_line_finding(file_check &fc, severity level, std::size_t column,
                        std::string_view text);

// Reports a finding at a column of the current line, counted from 0.
// text() makes its words, only when it is shown.  Returns whether it was.
template <typename Text>
bool report(file_check &fc, finding kind, severity level, std::size_t column,
            const Text &text) {
  if (!count_finding(fc, kind, level)) {
    return false;
  }
  write_line_finding(fc, level, column + 1, text());
  return true;
}

// A further finding about the line of one just reported: shown when that
// one was, and counted, but not as another of its kind.
template <typename Text>
void report_more(file_check &fc, bool shown, severity level, std::size_t column,
                 const Text &text) {
  if (fc.trial != nullptr) {
    fc.trial->push_back(level);
    return;
  }
  count_level(*fc.findings.counts, level);
  if (shown) {
    write_line_finding(fc, level, column + 1, text());
  }
}

// A note that belongs to a finding just shown, at another line.
void report_note(file_check &fc, std::size_t line, std::size_t column,
                 std::string_view text);

#endif  // QUORIN_CHECK_REPORT_H_
