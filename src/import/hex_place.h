// A hex of published sector data by its column and row, as "CCRR" names
// it: "0304" is column 3, row 4.
#ifndef QUORIN_IMPORT_HEX_PLACE_H_
#define QUORIN_IMPORT_HEX_PLACE_H_

#include <cstdint>
#include <optional>
#include <string_view>

struct hex_place {
  std::int32_t column;
  std::int32_t row;
  bool operator==(const hex_place &) const = default;
};

// The hex of four digits, "0000" to "9999"; none for anything else.
// Paths and routes of the metadata name hexes off the map too, as 0000.
std::optional<hex_place> parse_hex(std::string_view text);

#endif  // QUORIN_IMPORT_HEX_PLACE_H_
