/*
 * Finds a second system in a hex: take_hex records the first one and returns it to later records
 * of that hex, until clear_hex_table raises the generation.
 */
#include "hex_table.h"

bool has_label(const system_record &record) {
  return zone_of(record.zone) != zone_kind::none ||
         !ascii_capital_label(record.remarks).empty();
}

std::unique_ptr<hex_table> new_hex_table() {
  return std::make_unique<hex_table>();
}

void clear_hex_table(hex_table &table) {
  ++table.generation;
}

const hex_owner *take_hex(hex_table &table, const system_record &record,
                          const char *file, std::size_t line) {
  const std::int32_t column = record.column;
  const std::int32_t row = record.row;
  if (column < 1 || row < 1 || column > hex_table_side ||
      row > hex_table_side) {
    return nullptr;
  }
  // Rows of one column lie together: column 2, row 3 is index 1 * 99 + 2 = 101. The range check
  // above keeps the subtractions from going below zero.
  hex_owner &owner =
      table.owners[static_cast<std::size_t>(column - 1) * hex_table_side +
                   static_cast<std::size_t>(row - 1)];
  if (owner.generation == table.generation) {
    return &owner;
  }
  owner.generation = table.generation;
  owner.file = file;
  owner.line = line;
  owner.name = record.name;
  owner.labelled = has_label(record);
  return nullptr;
}
