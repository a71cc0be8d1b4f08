// The first system of each hex, so that a second system in a hex is
// found as it comes: a table of the 99 x 99 hexes that a list can name.
#ifndef QUORIN_HEX_TABLE_H_
#define QUORIN_HEX_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "system_record.h"

struct hex_owner {
  std::uint32_t generation = 0;  // the table's when it was taken
  const char *file = nullptr;    // where it came from
  std::size_t line = 0;
  std::array<char, 19> name{};
  bool labelled = false;  // the text map writes a zone or capital label
};

constexpr int hex_table_side = 99;

// Whether the text map writes a zone or capital label for a record.
bool has_label(const system_record &record);

struct hex_table {
  // A hex is free unless its owner has the table's generation, so that
  // freeing them all is one step, not a pass over them.
  std::uint32_t generation = 1;
  std::array<hex_owner, std::size_t{hex_table_side} * hex_table_side> owners;
};

// A table with every hex free.
std::unique_ptr<hex_table> new_hex_table();

// Frees every hex, for a new file.
void clear_hex_table(hex_table &table);

// The hex of a record, taken by it when it is free: the earlier owner
// when one holds it, or nullptr (a record outside the table's hexes
// takes nothing).
const hex_owner *take_hex(hex_table &table, const system_record &record,
                          const char *file, std::size_t line);

#endif  // QUORIN_HEX_TABLE_H_
