/*
 * Puts the checks' findings through the shared counting and writing: a finding is counted first,
 * and its words are made and written only if that call returns true. A trial reading ends at the
 * count, leaving just its level.
 */
#include "check_report.h"

// Keep these in the order of the enum finding; a string too few still compiles and leaves an empty
// last entry.
const std::array<std::string_view, finding_kinds> finding_plurals = {
    "lines longer than 80 characters",
    "lines of blanks",
    "lines that begin with a byte-order mark",
    "lines with a tab",
    "lines with a zero byte",
    "lines whose column or row field is not two digits",
    "lines whose name is longer than its field",
    "lines whose separators are not blank",
    "lines that end inside a field",
    "lines with a carriage return inside a field",
    "lines that end with a carriage return alone",
    "lines with fields in UTF-8",
    "comments that look like version directives",
    "lines under an unknown version",
    "lines with a code that no map reads",
    "lines whose hex is already taken",
    "lines whose hex lies beyond the first 32 x 40",
    "lines of published sector data",
    "lines whose fields are separated by tabs",
    "further parts of lines longer than 80 characters",
};

bool count_finding(file_check &fc, finding kind, severity level) {
  if (fc.trial != nullptr) {
    fc.trial->push_back(level);
    return false;
  }
  return admit_finding(fc.findings, static_cast<std::size_t>(kind), level,
                       fc.line);
}

void write_line_finding(file_check &fc, severity level, std::size_t column,
                        std::string_view text) {
  write_finding(fc.findings, level, fc.line, column, text);
  // Once set, stopped stays set, whatever later writes do.
  fc.stopped = fc.stopped || fc.findings.write_error != 0;
}

void report_note(file_check &fc, std::size_t line, std::size_t column,
                 std::string_view text) {
  if (fc.trial != nullptr) {
    return;
  }
  // Column 0 is written as 1 here, whereas write_line_finding takes columns already counted from
  // 1.
  write_note(fc.findings, line, column + 1, text);
  fc.stopped = fc.stopped || fc.findings.write_error != 0;
}
