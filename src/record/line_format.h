// The two line formats, each described once: its conversions in order,
// the width of each and the record field that each one fills.  The
// parser's scan, the record writer and the checker's field columns all
// read these tables.
#ifndef QUORIN_LINE_FORMAT_H_
#define QUORIN_LINE_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

enum class conversion_kind : std::uint8_t { number, chars, skip };

// What a conversion fills.  The flags of format 1 are characters that
// set gas_giants and p_count after the scan.
enum class record_field : std::uint8_t {
  separator,  // a skipped character: a blank in a well-formed line
  column,
  row,
  name,
  profile,
  base,
  remarks,
  lead_digit,
  p_count,
  gas_giants,
  pair_code,
  zone,
  g_flag,
  p_flag,
};
constexpr std::size_t record_field_count = 14;

struct format_field {
  conversion_kind kind;
  int width;  // characters at most
  record_field field;
};

// Where a conversion took its characters from: bytes [start, end) of the
// line, white space that a number skipped included.
struct field_span {
  std::size_t start = 0;
  std::size_t end = 0;
};

// The scan formats as the C library's sscanf reads them.
constexpr const char *format1 =
    "%2d%2d%*c%18c%*c%9c%*c%c%*c%15c%*c%2c%*c%c%*c%1c%1c";
constexpr const char *format2 =
    "%18c%*c%2d%2d%*c%9c%*c%c%*c%15c%*c%1d%1d%1d%*c%2c%*c%c";

namespace line_format_detail {
using enum conversion_kind;
using enum record_field;
constexpr format_field blank = {skip, 1, separator};
}  // namespace line_format_detail

// The most conversions a format has.
constexpr std::size_t format_max = 18;

inline constexpr std::array<format_field, 17> format1_table = [] {
  using namespace line_format_detail;
  return std::array<format_field, 17>{{
      {number, 2, column},
      {number, 2, row},
      blank,
      {chars, 18, name},
      blank,
      {chars, 9, profile},
      blank,
      {chars, 1, base},
      blank,
      {chars, 15, remarks},
      blank,
      {chars, 2, pair_code},
      blank,
      {chars, 1, zone},
      blank,
      {chars, 1, g_flag},
      {chars, 1, p_flag},
  }};
}();

inline constexpr std::array<format_field, 18> format2_table = [] {
  using namespace line_format_detail;
  return std::array<format_field, 18>{{
      {chars, 18, name},
      blank,
      {number, 2, column},
      {number, 2, row},
      blank,
      {chars, 9, profile},
      blank,
      {chars, 1, base},
      blank,
      {chars, 15, remarks},
      blank,
      {number, 1, lead_digit},
      {number, 1, p_count},
      {number, 1, gas_giants},
      blank,
      {chars, 2, pair_code},
      blank,
      {chars, 1, zone},
  }};
}();

// The table of format 1 or 2.
constexpr std::span<const format_field> format_table(int format) {
  return format == 1 ? std::span<const format_field>(format1_table)
                     : std::span<const format_field>(format2_table);
}

// What the tables give, worked out once: where each conversion starts in
// a well-formed line (and, last, where the line ends), and which
// conversion fills each field.
struct format_places {
  std::array<std::size_t, format_max + 1> starts{};
  std::array<std::size_t, record_field_count> of_field{};
};

constexpr format_places places_of(std::span<const format_field> table) {
  format_places places;
  places.of_field.fill(table.size());
  std::size_t at = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    places.starts[i] = at;
    at += static_cast<std::size_t>(table[i].width);
    auto &first = places.of_field[static_cast<std::size_t>(table[i].field)];
    first = first == table.size() ? i : first;
  }
  places.starts[table.size()] = at;
  return places;
}

inline constexpr std::array<format_places, 2> format_places_of = {
    places_of(format1_table), places_of(format2_table)};

// The conversion of a format that fills a field (the first blank, for
// separator), or the table's size when none does.
constexpr std::size_t conversion_of(int format, record_field f) {
  return format_places_of[format == 1 ? 0 : 1]
      .of_field[static_cast<std::size_t>(f)];
}

// Where conversion i of a format starts in a well-formed line.
constexpr std::size_t conversion_start(int format, std::size_t i) {
  return format_places_of[format == 1 ? 0 : 1].starts[i];
}

// The characters of a text field in the lines of format 2, which the
// importer writes: a text longer than that cannot be written whole.
constexpr std::size_t field_width(record_field f) {
  return static_cast<std::size_t>(format2_table[conversion_of(2, f)].width);
}

// The length of a well-formed line, before its newline.
constexpr std::size_t format_length(int format) {
  return conversion_start(format, format_table(format).size());
}

#endif  // QUORIN_LINE_FORMAT_H_
