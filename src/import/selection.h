// The systems that a run takes: those of a subsector, those of a
// rectangle of hexes, or all; and the options that choose them.
#ifndef QUORIN_IMPORT_SELECTION_H_
#define QUORIN_IMPORT_SELECTION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layouts.h"

// A rectangle of hexes, "0911-1620": columns 9 to 16, rows 11 to 20.
struct hex_range {
  int first_column;
  int first_row;
  int last_column;
  int last_row;
};

// The rectangle of a text, or none when it is not two hexes of four
// digits joined by a dash.
std::optional<hex_range> parse_hexes(std::string_view text);

// Whether a rectangle holds any hex: its first corner is its top left.
bool is_upright(const hex_range &range);

// Why a rectangle is refused: "--hexes 3240-0101 holds no hex: ...".
std::string holds_no_hex(std::string_view value);

struct import_options {
  std::optional<layout> from;     // the layout told, not guessed
  std::optional<char> subsector;  // A to P
  std::optional<hex_range> hexes;
  // Each file in a published layout is a sector of its own, whose hexes
  // are apart from those of every other file.
  bool sector_files = false;
};

// Whether the options take the system of a hex.
bool selected(std::int32_t column, std::int32_t row,
              const import_options &options);

#endif  // QUORIN_IMPORT_SELECTION_H_
