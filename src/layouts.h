// The layouts that sector data is published in, told apart by what a
// file's first lines hold, and read row by row into fields.  quorin-check
// tells them so that it can point at the importer; quorin-import reads
// them.
#ifndef QUORIN_LAYOUTS_H_
#define QUORIN_LAYOUTS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "findings.h"

enum class layout : std::uint8_t { tab, columns, old, quorin };

// "tab", "columns", "old", "quorin".
std::string_view layout_name(layout l);
// "the tab-separated layout" and so on.
std::string_view layout_words(layout l);
std::optional<layout> layout_named(std::string_view name);

// Whether every layout skips a line: empty, blank, or a comment.
bool is_skipped(std::string_view text);

// What a file's first lines tell of its layout: decided, or not yet (more
// lines may decide it), or none (they never will).
struct layout_verdict {
  bool decided = false;
  std::optional<layout> found;
  std::size_t line = 0;  // the index of the line that told it
};

// Tells the layout of a file from its first lines, without their line
// ends, by the first line for which a rule holds: a version directive; a
// tab-separated header that names 'Hex'; a line that names 'Hex' over a
// ruler of dashes; a line that the map reads in the places of format 1;
// a hex followed by a profile, as the older layout's rows have (a line
// that the map reads whole by format 2 is format 2's); a line that the
// map reads in the places of format 2.  Comments, blank lines and
// titles, lines that no rule holds for, tell nothing, however many come
// first.  complete: no more lines follow, so a verdict is due.
layout_verdict tell_layout(std::span<const std::string_view> lines,
                           bool complete);

// The lines that are not skipped, such as titles, that tell_layout looks
// at before it gives up: no file has more above its rows.
constexpr std::size_t layout_window = 64;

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

// Whether a line is a ruler: dashes and blanks, a dash among them.
bool is_ruler(std::string_view text);

// Reads the line that names the fields and the ruler under it.
column_header read_column_header(std::string_view names, std::string_view ruler,
                                 std::vector<layout_finding> &findings);

// Reads a row; a lone dash, which the layout writes for none, is an empty
// field.  outside is set when text stands outside every run, where
// nothing is read.
void read_column_row(const column_header &header, std::string_view line,
                     published_row &row, bool &outside);

#endif  // QUORIN_LAYOUTS_H_
