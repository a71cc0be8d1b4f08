/*
 * Converts between hexes, subsector letters and indexes without shared state, both ways counting
 * from A.
 */
#include "subsector.h"

std::optional<char> subsector_letter(int column, int row) {
  if (column < 1 || row < 1 || column > sector_columns || row > sector_rows) {
    return std::nullopt;
  }
  const int across = sector_columns / subsector_columns;
  // Hexes count from 1, hence the subtractions: column 9, row 11 gives 1 * 4 + 1 = 5, F.
  const int index =
      (row - 1) / subsector_rows * across + (column - 1) / subsector_columns;
  return static_cast<char>('A' + index);
}

std::optional<std::size_t> subsector_named(std::string_view letter) {
  if (letter.size() != 1) {
    return std::nullopt;
  }
  const char c = letter[0] >= 'a' && letter[0] <= 'z'
                     ? static_cast<char>(letter[0] - 'a' + 'A')
                     : letter[0];
  // P is index 15, the last of 4 x 4.
  if (c < 'A' || c > 'P') {
    return std::nullopt;
  }
  return static_cast<std::size_t>(c - 'A');
}
