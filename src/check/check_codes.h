// The checks of a line's codes (base, zone, flags and the three digits
// of format 2) against what the maps read by them, and the names of the
// fields that the checker's words use.
#ifndef QUORIN_CHECK_CODES_H_
#define QUORIN_CHECK_CODES_H_

#include <string>
#include <string_view>

#include "check_report.h"
#include "line_reading.h"

// The name of a field in the checker's words: "name", "pair code" ...
std::string field_name(record_field f);

// Codes that the maps read by a rule, and the three digits of format 2:
// a warning for each that means nothing to them.
void check_codes(file_check &fc, std::string_view text,
                 const line_reading &line);

#endif  // QUORIN_CHECK_CODES_H_
