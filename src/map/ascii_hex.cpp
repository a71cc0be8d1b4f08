/*
 * Fills one hex of the page with a system's marks, codes and name. ascii_map finds the hex's
 * anchor, the put functions write at offsets from it through ascii_overwrite, and small helpers
 * choose marks from the record. Later writes cover earlier ones, so their order counts.
 */
#include "ascii_hex.h"

#include <array>

#include "ascii_page.h"
#include "decimal.h"

namespace {

// Writes text at (dy, dx) from the hex's anchor.
void put(hex_anchor anchor, int dy, int dx, std::string_view text) {
  ascii_overwrite(ascii_cell(anchor, dy, dx), text.data(), text.size());
}

void put(hex_anchor anchor, int dy, int dx, char c) {
  ascii_overwrite(ascii_cell(anchor, dy, dx), &c, 1);
}

// A profile shorter than position 8 shows a blank there, not the
// terminator that would cut the printed line short.
char profile_end(const system_record &record) {
  const char c = record.profile[8];
  return c != '\0' ? c : ' ';
}

char naval_mark(char base) {
  if (has_naval_base(base)) {
    return '*';
  }
  return has_naval_depot(base) ? '#' : ' ';
}

char scout_mark(char base) {
  if (has_scout_base(base)) {
    return '^';
  }
  return has_scout_way_station(base) ? '|' : ' ';
}

char world_mark(const system_record &record) {
  switch (world_of(record)) {
    case world_kind::asteroids:
      return '%';
    case world_kind::desert:
      return 'O';
    case world_kind::liquid:
      break;
  }
  return '@';
}

std::string_view zone_label(char zone) {
  switch (zone_of(zone)) {
    case zone_kind::amber:
      return "amber";
    case zone_kind::red:
      return "RED";
    case zone_kind::none:
      break;
  }
  return "";
}

}  // namespace

void ascii_map(system_record &record) {
  const auto anchor = ascii_anchor(record.column, record.row);
  if (!anchor) {
    // A place that folds to no hex, such as column 0, leaves page and record untouched.
    return;
  }
  // The hex number as "%02d%02d" writes it, of which 4 characters show.
  std::array<char, std::size_t{2} * decimal_max> number;
  // A minus sign takes one of the two places, so -7 gives "-7"; each number fills at least two
  // characters, four together.
  char *end =
      put_decimal(number.data(), record.column, record.column < 0 ? 1 : 2, 0);
  put_decimal(end, record.row, record.row < 0 ? 1 : 2, 0);
  put(*anchor, 1, 4, std::string_view(number.data(), 4));
  put(*anchor, 2, 4, naval_mark(record.base));
  put(*anchor, 2, 6, starport_of(record));
  put(*anchor, 2, 8, profile_end(record));
  put(*anchor, 3, 3, scout_mark(record.base));
  put(*anchor, 3, 5, world_mark(record));
  put(*anchor, 3, 7, has_gas_giant(record) ? '.' : ' ');
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  // Words that fit neither line are dropped: "New Old Harbour Town" shows "New Old" and "Harbour".
  if (auto rest = ascii_center_name(record.name.data(), record.column,
                                    record.row, 0, 3, 10)) {
    ascii_center_name(*rest, record.column, record.row, 1, 4, 8);
  }
  put(*anchor, 6, 3, zone_label(record.zone));
  // Written last at the zone label's place, so it covers that label; an empty text writes nothing
  // and leaves it.
  put(*anchor, 6, 3, ascii_capital_label(record.remarks));
}
