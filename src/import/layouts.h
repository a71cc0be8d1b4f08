// The layouts that sector data is published in, told apart by what a
// file holds, and read into rows of fields.
#ifndef QUORIN_IMPORT_LAYOUTS_H_
#define QUORIN_IMPORT_LAYOUTS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert.h"

enum class layout : std::uint8_t { tab, columns, old, quorin };

// "tab", "columns", "old", "quorin".
std::string_view layout_name(layout l);
// "the tab-separated layout" and so on.
std::string_view layout_words(layout l);
std::optional<layout> layout_named(std::string_view name);

// A line of a file, without its line end (a newline, or a carriage
// return and a newline); numbered from 1.
struct input_line {
  std::size_t number;
  std::string_view text;
};

// The lines of a file, a byte-order mark at its start left out.
std::vector<input_line> split_lines(std::string_view file);

// Whether a line is skipped by every layout: empty, blank, or a comment.
bool is_skipped(std::string_view text);

// The layout of a file's lines, by the first rule that holds, or none.
std::optional<layout> guess_layout(const std::vector<input_line> &lines);

// Where a line holds a four-digit hex, blanks and a profile such as
// A788899-C, as the older layout's lines do: the hex's column, from 0.
std::optional<std::size_t> hex_before_profile(std::string_view text);

// A finding of a layout, at a line and a column (in bytes, from 0).
struct located_finding {
  std::size_t line;
  std::size_t column;
  import_finding finding;
};

// The fields of published_row, in its order, and where each starts.
constexpr std::size_t row_fields = 8;
struct located_row {
  std::size_t line;
  published_row row;
  std::array<std::size_t, row_fields> columns{};  // by field, from 0
};

// What a layout gives: its rows and its own findings, in line order.
struct layout_rows {
  std::vector<located_row> rows;
  std::vector<located_finding> findings;
};

layout_rows read_tab(const std::vector<input_line> &lines);
layout_rows read_columns(const std::vector<input_line> &lines);
layout_rows read_old(const std::vector<input_line> &lines);

// The column (from 0) of a field of published_row, by its name.
std::size_t field_column(const located_row &row, std::string_view field);

#endif  // QUORIN_IMPORT_LAYOUTS_H_
