#include "ascii_hex.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ascii_page.h"
#include "decimal.h"
#include "name_field.h"

namespace {

// The cells of one hex, written straight into the page.  A hex whose
// anchor folds onto the page lies wholly inside it (its lowest cell is in
// slot 63 of at least 70, its rightmost at byte 79 of 81, and the 32
// bytes from the start of a name line and the 8 of the label end before
// slot 64), so the cells need no check of their own; the hex is checked
// once, when it is taken.
struct hex_cells {
  char *origin;  // the anchor's byte in the page
  hex_anchor anchor;

  char *at(int dy, int dx) const {
    return &origin[std::ptrdiff_t{dy} * slot_size + dx];
  }
  void put(int dy, int dx, std::string_view text) const {
    std::memcpy(at(dy, dx), text.data(), text.size());
  }
  void put(int dy, int dx, const std::array<char, 2> &pair) const {
    std::memcpy(at(dy, dx), pair.data(), pair.size());
  }
  void put(int dy, int dx, char c) const { *at(dy, dx) = c; }
};

// A profile shorter than its position shows a blank there, not the
// terminator that would cut the printed line short.
char profile_at(const system_record &record, std::size_t position) {
  char c = record.profile[position];
  return c != '\0' ? c : ' ';
}

constexpr char naval_mark(char base) {
  if (has_naval_base(base)) {
    return '*';
  }
  return has_naval_depot(base) ? '#' : ' ';
}

constexpr char scout_mark(char base) {
  if (has_scout_base(base)) {
    return '^';
  }
  return has_scout_way_station(base) ? '|' : ' ';
}

// Both marks of every base code, so that a base costs one lookup rather
// than a chain of tests that varied input would mispredict.
struct base_marks {
  char naval;
  char scout;
};
constexpr auto make_base_mark_table() {
  std::array<base_marks, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto base = static_cast<char>(static_cast<unsigned char>(i));
    table[i] = {naval_mark(base), scout_mark(base)};
  }
  return table;
}
constexpr auto base_mark_table = make_base_mark_table();

const base_marks &marks_of(char base) {
  return base_mark_table[static_cast<unsigned char>(base)];
}

constexpr char mark_of(world_kind kind) {
  switch (kind) {
    case world_kind::asteroids:
      return '%';
    case world_kind::desert:
      return 'O';
    case world_kind::liquid:
      break;
  }
  return '@';
}

// The world mark by world_index: a lookup rather than tests that varied
// worlds would mispredict.
constexpr auto make_world_mark_table() {
  std::array<char, 4> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = mark_of(world_of_index(i));
  }
  return table;
}
constexpr auto world_mark_table = make_world_mark_table();

char world_mark(const system_record &record) {
  return world_mark_table[world_index(record)];
}

// The labels of cell (6, 3), each padded to eight bytes so that it is
// written as one word.  A capital label, being longer, covers a zone
// label completely, so the cell shows the capital's label if there is
// one and the zone's otherwise.
struct cell_label {
  std::array<char, 8> text;
  std::size_t length;
};
enum label_index : std::uint8_t {
  no_label,
  amber,
  red,
  capitol,
  capitol_upper
};
constexpr std::array<cell_label, 5> labels = {{
    {{}, 0},
    {{'a', 'm', 'b', 'e', 'r'}, 5},
    {{'R', 'E', 'D'}, 3},
    {{'C', 'a', 'p', 'i', 't', 'o', 'l'}, 7},
    {{'C', 'A', 'P', 'I', 'T', 'O', 'L'}, 7},
}};

// The zone label of every zone code, by lookup like the base marks.
constexpr auto make_zone_label_table() {
  std::array<label_index, 256> table{};
  table[static_cast<unsigned char>('A')] = amber;
  table[static_cast<unsigned char>('R')] = red;
  return table;
}
constexpr auto zone_label_table = make_zone_label_table();

label_index zone_label(char zone) {
  return zone_label_table[static_cast<unsigned char>(zone)];
}

// The capital scan: the first 'C' followed by a or A gives "Capitol", by
// x or X "CAPITOL"; all of them are found at once as bit masks.
label_index capital_label(const remarks_text &remarks) {
  const std::uint32_t ca = remark_pairs(remarks, 'C', 'a');
  const std::uint32_t qualifying = ca | remark_pairs(remarks, 'C', 'x');
  const std::uint32_t first = qualifying & (0U - qualifying);
  // 0 for none, 1 for a following x, 2 for a following a: the label
  // index without a jump.
  const unsigned found = static_cast<unsigned>(first != 0) +
                         static_cast<unsigned>((first & ca) != 0);
  constexpr std::array<label_index, 3> kinds = {no_label, capitol_upper,
                                                capitol};
  return kinds[found];
}

// Writes the first length bytes of a label; the bytes after it in the
// word keep what the page held.
void put_label(char *at, const cell_label &label) {
  std::uint64_t page;
  std::uint64_t text;
  std::memcpy(&page, at, 8);
  std::memcpy(&text, label.text.data(), 8);
  const std::uint64_t mask = (std::uint64_t{1} << (8 * label.length)) - 1;
  page = (page & ~mask) | (text & mask);
  std::memcpy(at, &page, 8);
}

#if defined(__SSE2__)
// Where a name line ends, as chunk_end finds it in the break positions
// (bit i for a blank at i, and one for the end): the last break within
// width, or the first break when there is none, which is then the lowest
// bit.  breaks must not be zero.
std::size_t line_end(std::uint64_t breaks, int width) {
  const std::uint64_t fitting = breaks & ((std::uint64_t{2} << width) - 1);
  const std::uint64_t first = breaks & (0 - breaks);
  return 63 - static_cast<std::size_t>(std::countl_zero(fitting | first));
}

__m128i bytes_below(__m128i index, std::size_t end) {
  return _mm_cmplt_epi8(index, _mm_set1_epi8(static_cast<char>(end)));
}

// Puts the bytes [from, to) of a text given as two vectors (bytes 0 to 15
// and 16 to 31) at the same places of the 32 page bytes at at; the other
// page bytes are written back as they were.
void blend_line(char *at, __m128i lo, __m128i hi, std::size_t from,
                std::size_t to) {
  const __m128i index_lo = name_index_lo();
  const __m128i index_hi = _mm_add_epi8(index_lo, _mm_set1_epi8(16));
  const __m128i before = _mm_set1_epi8(static_cast<char>(from - 1));
  const __m128i take_lo = _mm_and_si128(_mm_cmpgt_epi8(index_lo, before),
                                        bytes_below(index_lo, to));
  const __m128i take_hi = _mm_and_si128(_mm_cmpgt_epi8(index_hi, before),
                                        bytes_below(index_hi, to));
  auto *page = reinterpret_cast<__m128i *>(at);
  const __m128i page_lo = _mm_loadu_si128(page);
  const __m128i page_hi = _mm_loadu_si128(page + 1);
  _mm_storeu_si128(page, _mm_or_si128(_mm_and_si128(take_lo, lo),
                                      _mm_andnot_si128(take_lo, page_lo)));
  _mm_storeu_si128(page + 1, _mm_or_si128(_mm_and_si128(take_hi, hi),
                                          _mm_andnot_si128(take_hi, page_hi)));
}

#endif

// Step 9: the name on its one or two lines by ascii_center_name's rule.
// Names vary in length and in where they break from line to line, so
// this takes no jump that depends on them: the name stays in two vectors,
// its blanks and its end are bits of one word, and each line is blended
// into the page.  Both lines stay inside the 32 page bytes from their
// start, which a hex taken by ascii_map has room for.
#if defined(__SSE2__)
void put_name(const name_field &name, const hex_cells &hex) {
  const std::uint64_t blanks = name_bytes_equal(name, ' ');
  const std::uint64_t end_bit = std::uint64_t{1} << name.length;
  const std::uint64_t breaks = (blanks & (end_bit - 1)) | end_bit;
  const __m128i hi = name_hi(name);

  const std::size_t first = line_end(breaks, 10);
  blend_line(hex.at(4, 1 + (10 - static_cast<int>(first)) / 2), name.lo, hi, 0,
             first);
  // The rest starts after the break; bit 62 keeps its breaks from being
  // zero when there is no rest, and then nothing is written.
  const std::size_t from = first + 1;
  const std::size_t rest_end =
      line_end((breaks >> from) | std::uint64_t{1} << 62, 8);
  const std::size_t second =
      rest_end & (0 - static_cast<std::size_t>(first < name.length));
  blend_line(hex.at(5, 2 + (8 - static_cast<int>(second)) / 2) - from, name.lo,
             hi, from, from + second);
}
#else
void put_name(const system_record &record, const hex_cells &hex) {
  const std::string_view text = record.name.data();
  const std::optional<hex_anchor> anchor = hex.anchor;
  const std::uint64_t breaks = ascii_name_breaks(text);
  if (auto rest = ascii_place_name_line(text, breaks, anchor, 0, 3, 10)) {
    const auto skipped = static_cast<std::size_t>(rest->data() - text.data());
    ascii_place_name_line(*rest, breaks >> skipped, anchor, 1, 4, 8);
  }
}
#endif

}  // namespace

std::string_view ascii_capital_label(const remarks_text &remarks) {
  const cell_label &label = labels[capital_label(remarks)];
  return {label.text.data(), label.length};
}

// Everything it calls is inlined into it: it runs once for every line.
[[gnu::flatten]] void ascii_map(system_record &record) {
  auto anchor = ascii_anchor(record.column, record.row);
  if (!anchor ||
      ascii_cell(*anchor, 7, 0) > static_cast<long>(ascii_output.size())) {
    return;
  }
  const hex_cells hex{ascii_output.data() + ascii_cell(*anchor, 0, 0), *anchor};
  // The hex number as "%02d%02d" writes it, of which 4 characters show.
  if (record.column >= 0 && record.column < 100 && record.row >= 0 &&
      record.row < 100) {
    hex.put(1, 4, zero_filled[static_cast<std::size_t>(record.column)]);
    hex.put(1, 6, zero_filled[static_cast<std::size_t>(record.row)]);
  } else {
    std::array<char, std::size_t{2} * decimal_max> number;
    char *end =
        put_decimal(number.data(), record.column, record.column < 0 ? 1 : 2, 0);
    put_decimal(end, record.row, record.row < 0 ? 1 : 2, 0);
    hex.put(1, 4, std::string_view(number.data(), 4));
  }
  const base_marks &marks = marks_of(record.base);
  hex.put(2, 4, marks.naval);
  hex.put(2, 6, profile_at(record, 0));
  hex.put(2, 8, profile_at(record, 8));
  hex.put(3, 3, marks.scout);
  hex.put(3, 5, world_mark(record));
  hex.put(3, 7, record.gas_giants > 0 ? '.' : ' ');
#if defined(__SSE2__)
  // The name is upper-cased in place and drawn from the same registers.
  const name_field name =
      upper_cased(load_name(record.name), name_is_emphasised(record));
  store_name(record.name, name);
  put_name(name, hex);
#else
  emphasise_name(record);
  put_name(record, hex);
#endif
  const label_index capital = capital_label(record.remarks);
  put_label(hex.at(6, 3),
            labels[capital != no_label ? capital : zone_label(record.zone)]);
}
