// A row of published sector data turned into a record that the maps
// read as the data means.  What the data means (a naval base, a
// capital, a high population ...) is read here from the row; what the
// maps will draw is asked of the maps' own rules; where a record can make
// the maps draw what the data means, it does, and where none can, the row
// gets a warning that says what the maps show otherwise.  What only the
// list cannot hold (long names and remarks, base kinds that no map
// marks ...) is counted for the file, not reported row by row.
#ifndef QUORIN_IMPORT_CONVERT_H_
#define QUORIN_IMPORT_CONVERT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bases.h"
#include "findings.h"
#include "hex_place.h"
#include "published_rows.h"
#include "sector_data.h"
#include "system_record.h"

// The column and row of a row's hex "CCRR", each from 01; none for
// anything else.
std::optional<hex_place> read_hex(std::string_view hex);

// What a file's rows hold that the list cannot, or that was written
// otherwise than published: counted by kind, with the first row's place.
enum class file_fact : std::uint8_t {
  long_name,       // cut to 18 bytes
  name_controls,   // control characters written as '?'
  hash_name,       // a '#' at its start, a blank put before it
  odd_profile,     // not 9 characters
  profile_chars,   // blanks, controls, non-ASCII written as '?'
  long_remarks,    // codes left out for want of room
  misread_remark,  // codes left out that the maps would misread
  added_hi,        // 'Hi' added for a population digit of 9 or more
  unmarked_base,   // base kinds with no mark on the maps
  unknown_zone,    // zones that mean nothing to the maps
  unknown_digit,   // X, ? or another character among the three digits
  high_digit,      // a letter for a count of 10 or more, written as 9
  short_digits,    // fewer than three digits
  outside_text,    // text outside every column of the ruler, not read
  latin1,          // lines that are not UTF-8, read as Latin-1
  doubtful_row,    // older rows whose zone and allegiance no digits place
};
constexpr std::size_t file_facts = 16;

struct fact_count {
  std::size_t rows = 0;
  std::size_t line = 0;    // the first row's
  std::size_t column = 0;  // in bytes, from 0
  std::string example;     // what the first row held
};

struct file_tally {
  std::array<fact_count, file_facts> facts;
  // Rows by base code with no mark on the maps, as published.
  std::array<std::size_t, 256> unmarked_rows{};
};

// Counts a fact of a row, at its line and a column.
void tally(file_tally &t, file_fact fact, std::size_t line, std::size_t column,
           std::string_view example = {});

// What the maps show otherwise than a row's data means.
enum class shown_otherwise : std::uint8_t { bases, name, marks };
constexpr std::size_t otherwise_kinds = 3;

// Everything that a row gives the list and the sector's data: the
// record that the maps draw as the data means, what they show otherwise,
// and, where asked for, the system's published fields for the atlas.
struct converted_row {
  system_record record;
  std::array<bool, otherwise_kinds> otherwise{};
  std::array<std::string, otherwise_kinds> said{};  // of each, in words
  std::optional<system_data> data{};
};

// The field of the row that a difference is about.
row_field field_of(shown_otherwise what);

// Converts a row whose hex has been read, in one call: line is its line,
// for the tally; with_data, its fields for the atlas too.
converted_row convert_row(const published_row &row, hex_place hex,
                          base_spelling spelling, std::size_t line,
                          file_tally &t, bool with_data = false);

// A name as format 2 holds it, into r: a lone '.' or '-' is none,
// control characters become '?', a '#' at its start gets a blank before
// it, and a name of more than 18 bytes is cut at a character's boundary.
// Column is the name's, for the tally.
void convert_name(std::string_view given, system_record &r, std::size_t line,
                  std::size_t column, file_tally &t);

#endif  // QUORIN_IMPORT_CONVERT_H_
