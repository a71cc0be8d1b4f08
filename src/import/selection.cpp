/*
 * Reads a rectangle of hexes from text, words the refusal of one that holds no hex, and tests
 * hexes against the options.
 */
#include "selection.h"

#include "characters.h"
#include "subsector.h"

std::optional<hex_range> parse_hexes(std::string_view text) {
  const auto two = [&](std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
  };
  // The length is settled before two() is called, as it reads without a bounds check.
  if (text.size() != 9 || text[4] != '-') {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && !is_digit(text[i])) {
      return std::nullopt;
    }
  }
  // "0911-1620" gives 9, 11, 16, 20; a reversed rectangle passes here and is left to is_upright.
  return hex_range{two(0), two(2), two(5), two(7)};
}

bool is_upright(const hex_range &range) {
  return range.first_column <= range.last_column &&
         range.first_row <= range.last_row;
}

std::string holds_no_hex(std::string_view value) {
  return "--hexes " + std::string(value) +
         " holds no hex: its first hex is the top left corner and its second "
         "the bottom right, as in 0101-3240";
}

bool selected(std::int32_t column, std::int32_t row,
              const import_options &options) {
  // Both options narrow the choice: a hex has to pass the subsector and then the rectangle.
  if (options.subsector && subsector_letter(column, row) != options.subsector) {
    return false;
  }
  if (const auto &h = options.hexes) {
    return column >= h->first_column && column <= h->last_column &&
           row >= h->first_row && row <= h->last_row;
  }
  return true;
}
