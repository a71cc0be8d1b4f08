#include "ascii_hex.h"

#include <cstring>

#include "ascii_page.h"
#include "decimal.h"

namespace {

// The cells of one hex, written straight into the page.  A hex whose
// anchor folds onto the page lies wholly inside it (its lowest cell is in
// slot 63 of at least 70, its rightmost at byte 79 of 81), so the cells
// need no check of their own; the hex is checked once, when it is taken.
struct hex_cells {
  char *origin;  // the anchor's byte in the page

  char *at(int dy, int dx) const {
    return origin + std::ptrdiff_t{dy} * slot_size + dx;
  }
  void put(int dy, int dx, std::string_view text) const {
    std::memcpy(at(dy, dx), text.data(), text.size());
  }
  void put(int dy, int dx, char c) const { *at(dy, dx) = c; }
};

// A profile shorter than its position shows a blank there, not the
// terminator that would cut the printed line short.
char profile_at(const system_record &record, std::size_t position) {
  char c = record.profile[position];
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
  if (zone == 'A') {
    return "amber";
  }
  return zone == 'R' ? "RED" : "";
}

}  // namespace

std::string_view ascii_capital_label(const char *remarks) {
  for (const char *c = find_in_text(remarks, 'C'); c != nullptr;
       c = find_in_text(c + 1, 'C')) {
    if (c[1] == 'a' || c[1] == 'A') {
      return "Capitol";
    }
    if (c[1] == 'x' || c[1] == 'X') {
      return "CAPITOL";
    }
  }
  return "";
}

void ascii_map(system_record &record) {
  auto anchor = ascii_anchor(record.column, record.row);
  if (!anchor ||
      ascii_cell(*anchor, 7, 0) > static_cast<long>(ascii_output.size())) {
    return;
  }
  const hex_cells hex{ascii_output.data() + ascii_cell(*anchor, 0, 0)};
  // The hex number as "%02d%02d" writes it, of which 4 characters show.
  std::array<char, std::size_t{2} * decimal_max> number;
  char *end =
      put_decimal(number.data(), record.column, record.column < 0 ? 1 : 2, 0);
  put_decimal(end, record.row, record.row < 0 ? 1 : 2, 0);
  hex.put(1, 4, std::string_view(number.data(), 4));
  hex.put(2, 4, naval_mark(record.base));
  hex.put(2, 6, profile_at(record, 0));
  hex.put(2, 8, profile_at(record, 8));
  hex.put(3, 3, scout_mark(record.base));
  hex.put(3, 5, world_mark(record));
  hex.put(3, 7, record.gas_giants > 0 ? '.' : ' ');
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  if (auto rest = ascii_center_name(record.name.data(), record.column,
                                    record.row, 0, 3, 10)) {
    ascii_center_name(*rest, record.column, record.row, 1, 4, 8);
  }
  hex.put(6, 3, zone_label(record.zone));
  hex.put(6, 3, ascii_capital_label(record.remarks.data()));
}
