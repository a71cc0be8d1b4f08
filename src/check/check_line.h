// The checks of one system line: its fields where the map reads them,
// against where a well-formed line has them, and the codes and hexes
// that the maps will read from them.
#ifndef QUORIN_CHECK_LINE_H_
#define QUORIN_CHECK_LINE_H_

#include <string_view>

#include "check_report.h"
#include "line_reading.h"

// Checks the system line text, the current line of fc, read by the
// version of fc, which is 1 or 2.
void check_system_line(file_check &fc, std::string_view text);

// Whether a system line reads cleanly by a format: its column and row are
// two digits in their places, every separator is blank, and the checks
// find no warning or error in it.
bool reads_cleanly(std::string_view text, int format);

// Notes the hex of a system read from the current line: a hex that an
// earlier system of the file holds, a hex beyond the first 32 x 40.
void check_hex(file_check &fc, const line_reading &line);

#endif  // QUORIN_CHECK_LINE_H_
