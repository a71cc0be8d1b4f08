// A system line as the map reads it by a format: where each conversion
// took its characters from, and whether they stand where a well-formed
// line has them.  The checker measures lines against it, and the layout
// detector tells quorin's own formats by it.
#ifndef QUORIN_LINE_READING_H_
#define QUORIN_LINE_READING_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "line_format.h"
#include "system_record.h"

struct line_reading {
  int format;
  system_record record;
  field_spans spans;
};

line_reading read_line(std::string_view text, int format);

// The conversion of a format at index i.
const format_field &conversion(int format, std::size_t i);

// The conversion whose span holds byte at of the line, if one does.
std::optional<std::size_t> conversion_at(const field_spans &spans,
                                         std::size_t at);

bool two_digits(std::string_view raw);

// A byte that ends the line: the newline, or a carriage return before it.
bool ends_line(std::string_view text, std::size_t at);

// Whether the map reads a column and a row from a system line, each two
// digits where it belongs, and every separator that it reads is blank or
// ends the line.
bool fits(std::string_view text, const line_reading &line);
bool fits(std::string_view text, int format);

// Whether the map reads every field of a line where it stands: the line
// fits, and each conversion succeeds until the line ends.
bool reads_in_place(std::string_view text, const line_reading &line);

// Why a system line does not read as it is meant, or nothing: it must
// read in its places, hold no control character, name a hex on the maps
// and only codes that they know.  What the importer takes of quorin's
// own lists, and what the checker asks first of a line that reads
// cleanly.
std::string_view not_as_meant(std::string_view piece, const line_reading &line);

// The separators of a format that stand at fixed columns once the column
// and row are two digits in their places: those before the first number
// after the row, which may skip blanks.  The first count of columns.
struct fixed_columns {
  std::size_t count = 0;
  std::array<std::size_t, format_max> columns{};
};
const fixed_columns &fixed_separators(int format);

// Whether a line could fit: a quick test, without parsing it, that none
// of the fixed separators holds anything but a blank or the line end.
// at(i) gives the line's character at column i, or '\n' past its end.
template <typename At>
bool could_fit(int format, const At &at) {
  const fixed_columns &fixed = fixed_separators(format);
  for (std::size_t k = 0; k < fixed.count; ++k) {
    const char c = at(fixed.columns[k]);
    if (c != ' ' && c != '\n' && c != '\r') {
      return false;
    }
  }
  return true;
}

// A shift of a line's fields from some column on that would put them in
// their places: that column (from 0), and by how much (positive: they
// stand too far right).
struct shift {
  std::size_t column;
  int by;
};

// The smallest shift, of one or two columns either way, that makes a
// line fit, if one does.
std::optional<shift> find_shift(std::string_view text, int format);

#endif  // QUORIN_LINE_READING_H_
