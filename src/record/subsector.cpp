#include "subsector.h"

std::optional<char> subsector_letter(int column, int row) {
  if (column < 1 || row < 1 || column > sector_columns || row > sector_rows) {
    return std::nullopt;
  }
  const int across = sector_columns / subsector_columns;
  const int index =
      (row - 1) / subsector_rows * across + (column - 1) / subsector_columns;
  return static_cast<char>('A' + index);
}
