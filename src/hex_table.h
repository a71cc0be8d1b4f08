// The first system of each hex, so that a second system in a hex is
// found as it comes: a table of the 99 x 99 hexes that a list can name.
#ifndef QUORIN_HEX_TABLE_H_
#define QUORIN_HEX_TABLE_H_

#include <array>
#include <cstddef>
#include <memory>

#include "system_record.h"

struct hex_owner {
  const char *file = nullptr;  // where it came from; none for a free hex
  std::size_t line = 0;
  std::array<char, 19> name{};
  bool labelled = false;  // the text map writes a zone or capital label
};

constexpr int hex_table_side = 99;

// Whether the text map writes a zone or capital label for a record.
bool has_label(const system_record &record);

struct hex_table {
  std::array<hex_owner, std::size_t{hex_table_side} * hex_table_side> owners;
};

// A table with every hex free.
std::unique_ptr<hex_table> new_hex_table();

// The hex of a record, taken by it when it is free: the earlier owner
// when one holds it, or nullptr (a record outside the table's hexes
// takes nothing).
const hex_owner *take_hex(hex_table &table, const system_record &record,
                          const char *file, std::size_t line);

#endif  // QUORIN_HEX_TABLE_H_
