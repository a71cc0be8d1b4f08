// Writes a record back as a line of format 1 or 2, every field in its
// columns, by the same tables that the parser reads.  Parsing the line
// gives the record back; a record that no line can hold is refused.
#ifndef QUORIN_RECORD_WRITER_H_
#define QUORIN_RECORD_WRITER_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "system_record.h"

struct written_line {
  std::array<char, 64> bytes;  // the line and its newline, size of them
  std::size_t size = 0;
  std::string_view refusal;  // why the record was refused; empty if not

  std::string_view text() const { return {bytes.data(), size}; }
};

// The line of a record in format 1 or 2.  Refused: a text with a line
// end or a blank at its end; a column or row outside 0 to 99; a base,
// zone or pair code character that is neither printable nor a blank; in
// format 2 a digit outside 0 to 9 or a name that begins with '#'; in
// format 1 a gas giant count or P count other than 0 or 1, or a first
// digit other than 0.
written_line system2line(const system_record &record, int format);

#endif  // QUORIN_RECORD_WRITER_H_
