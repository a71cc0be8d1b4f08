// The checks of one system line: its fields where the map reads them,
// against where a well-formed line has them, and the codes and hexes
// that the maps will read from them.
#ifndef QUORIN_CHECK_LINE_H_
#define QUORIN_CHECK_LINE_H_

#include <string_view>

#include "check_report.h"
#include "system_record.h"

// A system line as the map reads it by a format.
struct line_reading {
  int format;
  system_record record;
  field_spans spans;
};

line_reading read_line(std::string_view text, int format);

// Checks the system line text, the current line of fc, read by the
// version of fc, which is 1 or 2.
void check_system_line(file_check &fc, std::string_view text);

// Notes the hex of a system read from the current line: a hex that an
// earlier system of the file holds, a hex beyond the first 32 x 40.
void check_hex(file_check &fc, const line_reading &line);

// Whether a system line reads cleanly by a format: its column and row are
// two digits in their places, every separator is blank, and the checks
// find no warning or error in it.
bool reads_cleanly(std::string_view text, int format);

// Forgets the hexes noted so far, for a new file.
void clear_hexes();

#endif  // QUORIN_CHECK_LINE_H_
