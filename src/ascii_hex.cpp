#include "ascii_hex.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    return &origin[std::ptrdiff_t{dy} * slot_size + dx];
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

// A name's length and its break positions (its blanks and its end), the
// blanks found 16 at a time where SSE2 is at hand.
struct name_layout {
  std::size_t length;
  std::uint64_t breaks;
};

name_layout layout_of(const std::array<char, 19> &name) {
#if defined(__SSE2__)
  const __m128i bytes =
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(name.data()));
  const auto bits = [](__m128i same) {
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(same)));
  };
  std::uint64_t zeros = bits(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  std::uint64_t blanks = bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
  for (std::size_t i = 16; i < name.size(); ++i) {
    zeros |= (name[i] == '\0' ? std::uint64_t{1} : 0) << i;
    blanks |= (name[i] == ' ' ? std::uint64_t{1} : 0) << i;
  }
  const auto length = static_cast<std::size_t>(std::countr_zero(zeros));
  const std::uint64_t end = std::uint64_t{1} << length;
  return {length, (blanks & (end - 1)) | end};
#else
  const std::string_view text = name.data();
  return {text.size(), ascii_name_breaks(text)};
#endif
}

}  // namespace

std::string_view ascii_capital_label(const remarks_text &remarks) {
  for (std::uint32_t cs = remark_positions(remarks, 'C'); cs != 0;
       cs &= cs - 1) {
    const char next =
        remarks[static_cast<std::size_t>(std::countr_zero(cs)) + 1];
    if (next == 'a' || next == 'A') {
      return "Capitol";
    }
    if (next == 'x' || next == 'X') {
      return "CAPITOL";
    }
  }
  return "";
}

// Everything it calls is inlined into it: it runs once for every line.
[[gnu::flatten]] void ascii_map(system_record &record) {
  auto anchor = ascii_anchor(record.column, record.row);
  if (!anchor ||
      ascii_cell(*anchor, 7, 0) > static_cast<long>(ascii_output.size())) {
    return;
  }
  const hex_cells hex{ascii_output.data() + ascii_cell(*anchor, 0, 0)};
  // The hex number as "%02d%02d" writes it, of which 4 characters show.
  if (record.column >= 0 && record.column < 100 && record.row >= 0 &&
      record.row < 100) {
    hex.put(1, 4, static_cast<char>('0' + record.column / 10));
    hex.put(1, 5, static_cast<char>('0' + record.column % 10));
    hex.put(1, 6, static_cast<char>('0' + record.row / 10));
    hex.put(1, 7, static_cast<char>('0' + record.row % 10));
  } else {
    std::array<char, std::size_t{2} * decimal_max> number;
    char *end =
        put_decimal(number.data(), record.column, record.column < 0 ? 1 : 2, 0);
    put_decimal(end, record.row, record.row < 0 ? 1 : 2, 0);
    hex.put(1, 4, std::string_view(number.data(), 4));
  }
  hex.put(2, 4, naval_mark(record.base));
  hex.put(2, 6, profile_at(record, 0));
  hex.put(2, 8, profile_at(record, 8));
  hex.put(3, 3, scout_mark(record.base));
  hex.put(3, 5, world_mark(record));
  hex.put(3, 7, record.gas_giants > 0 ? '.' : ' ');
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
  // The name by ascii_center_name's rule, its break positions found once
  // for both lines.
  const name_layout layout = layout_of(record.name);
  const std::string_view name(record.name.data(), layout.length);
  const std::uint64_t breaks = layout.breaks;
  if (auto rest = ascii_place_name_line(name, breaks, anchor, 0, 3, 10)) {
    const auto skipped = static_cast<std::size_t>(rest->data() - name.data());
    ascii_place_name_line(*rest, breaks >> skipped, anchor, 1, 4, 8);
  }
  hex.put(6, 3, zone_label(record.zone));
  hex.put(6, 3, ascii_capital_label(record.remarks));
}
