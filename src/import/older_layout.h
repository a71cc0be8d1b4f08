// The older layout of published sector data, which has no header: each
// row a name, a hex, a profile, a base, remarks, a zone, three digits, an
// allegiance and stars, in columns that move from file to file and, in
// some files, from one half of the file to the other.  A row is read by
// what every row has: the hex and, after blanks, the profile; the rest is
// found from the profile on, where the three digits anchor the fields
// after the remarks.  A key that a file gives in its comments ("# 15-18:
// Hex") fixes the columns of the rows it fits.
#ifndef QUORIN_OLDER_LAYOUT_H_
#define QUORIN_OLDER_LAYOUT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "layouts.h"
#include "published_rows.h"

// The columns of a file's key, in characters from 0: [from, to) of each
// field that it names.
struct old_key {
  struct span {
    std::size_t from = 0;
    std::size_t to = 0;
  };
  std::array<std::optional<span>, row_fields> columns{};

  // A key places rows once it names their hex and profile.
  bool places_rows() const {
    return columns[static_cast<std::size_t>(row_field::hex)] &&
           columns[static_cast<std::size_t>(row_field::profile)];
  }
};

// What the rows of a file have shown of their columns, and the key in
// force; read_old_row keeps it up to date row by row.
struct old_places {
  // Where the three digits stand after the profile's end: in most of the
  // first rows, and in the last row that had them.
  std::size_t group = 23;
  std::size_t last_group = 23;
  old_key key{};      // the key that places the rows after it
  old_key reading{};  // the key whose lines are being read
};

// The places that most of a file's first lines show.
old_places place_old_fields(std::span<const std::string_view> lines);

// Takes a line of a key, as "# 1-14: Name", "#  31: Bases" or
// " 20-23: Hex"; false when the line is none.  A field named again
// starts a new key, for a file whose second half has columns of its own.
bool take_old_key(std::string_view line, old_places &places);

// What the older layout makes of a line.
enum class old_line : std::uint8_t { row, skipped, lost };

// How a row was read: its fields after the remarks anchored by its three
// digits; by the file's key; or in doubt, where it has no digits and its
// zone and allegiance are read where the rows before it had theirs, or
// where a lone letter after its profile may be its base or its zone.
enum class old_anchor : std::uint8_t { digits, key, doubtful };

// Reads a row: old_line::row, or skipped for a line that is no system (a
// title, a count), or lost for one that looks like a system and cannot
// be read, with its finding.
old_line read_old_row(old_places &places, std::string_view line,
                      published_row &row, layout_finding &problem,
                      old_anchor &anchor);

#endif  // QUORIN_OLDER_LAYOUT_H_
