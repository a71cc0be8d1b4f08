// The rows of the published layouts with a header, read into fields:
// the tab-separated layout, by the cells that its header names, and the
// column layout, by the runs of dashes of the ruler under its header.
#ifndef QUORIN_IMPORT_PUBLISHED_ROWS_H_
#define QUORIN_IMPORT_PUBLISHED_ROWS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "findings.h"

// The fields of a published row.
enum class row_field : std::uint8_t {
  hex,
  name,
  profile,
  bases,
  remarks,
  zone,
  pbg,
  allegiance,
  // Read for the atlas's world data, not for the list.
  stars,
  importance,  // {Ix}
  economy,     // (Ex)
  culture,     // [Cx]
  nobility,
  worlds,
  resources,  // RU
};
constexpr std::size_t row_fields = 15;

// A row's fields, each trimmed, empty where the layout has none, and the
// byte (from 0) where each starts in its line.
struct published_row {
  std::array<std::string_view, row_fields> cells{};
  std::array<std::size_t, row_fields> columns{};

  std::string_view operator[](row_field f) const {
    return cells[static_cast<std::size_t>(f)];
  }
  std::size_t column(row_field f) const {
    return columns[static_cast<std::size_t>(f)];
  }
};

// What a layout says of a line it cannot read as a row, or of a header.
struct layout_finding {
  finding_level level;
  std::size_t column;  // in bytes, from 0
  std::string text;
};

// The header of the tab-separated layout: the cell of each field.
struct tab_header {
  static constexpr std::size_t none = ~std::size_t{0};
  std::array<std::size_t, row_fields> cell_of{};
  std::size_t cells = 0;
  std::vector<std::uint8_t> field_at;  // by cell: a field, or row_fields
};

// Reads the header, the first line that the layout does not skip.  Its
// findings: a field named twice, and a header without 'Hex', after which
// no row can be read (cell_of[hex] is none).
tab_header read_tab_header(std::string_view line,
                           std::vector<layout_finding> &findings);

// Reads a row; a finding instead when the row cannot be read.
std::optional<layout_finding> read_tab_row(const tab_header &header,
                                           std::string_view line,
                                           published_row &row);

// The header of the column layout: the runs of dashes of its ruler, in
// characters, the field over each, and which characters lie in a run.
struct column_header {
  struct run {
    std::size_t from;
    std::size_t to;
    std::optional<row_field> field;
  };
  std::vector<run> runs;
  std::vector<bool> inside;  // by character of the ruler
  bool has_hex = false;
};

// Reads the line that names the fields and the ruler under it.
column_header read_column_header(std::string_view names, std::string_view ruler,
                                 std::vector<layout_finding> &findings);

// Reads a row; a lone dash, which the layout writes for none, is an empty
// field.  outside is set when text stands outside every run, where
// nothing is read.
void read_column_row(const column_header &header, std::string_view line,
                     published_row &row, bool &outside);

#endif  // QUORIN_IMPORT_PUBLISHED_ROWS_H_
