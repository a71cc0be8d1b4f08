#include "layouts.h"

#include <algorithm>

#include "line_format.h"
#include "line_reading.h"
#include "older_layout.h"
#include "piece_reader.h"
#include "system_record.h"
#include "utf8.h"

namespace {

constexpr std::array<std::string_view, 4> layout_names = {"tab", "columns",
                                                          "old", "quorin"};

// The header names of the tab-separated and column layouts.
struct spelling {
  std::string_view name;
  row_field field;
};
constexpr std::array<spelling, 27> spellings = {{
    {"Hex", row_field::hex},
    {"Name", row_field::name},
    {"UWP", row_field::profile},
    {"Bases", row_field::bases},
    {"B", row_field::bases},
    {"Remarks", row_field::remarks},
    {"Trade Codes", row_field::remarks},
    {"Comments", row_field::remarks},
    {"Zone", row_field::zone},
    {"Z", row_field::zone},
    {"PBG", row_field::pbg},
    {"Allegiance", row_field::allegiance},
    {"A", row_field::allegiance},
    {"Al", row_field::allegiance},
    {"Stars", row_field::stars},
    {"Stellar", row_field::stars},
    {"{Ix}", row_field::importance},
    {"Ix", row_field::importance},
    {"(Ex)", row_field::economy},
    {"Ex", row_field::economy},
    {"[Cx]", row_field::culture},
    {"Cx", row_field::culture},
    {"Nobility", row_field::nobility},
    {"N", row_field::nobility},
    {"W", row_field::worlds},
    {"Worlds", row_field::worlds},
    {"RU", row_field::resources},
}};

std::optional<row_field> field_spelt(std::string_view name) {
  for (const spelling &s : spellings) {
    if (s.name == name) {
      return s.field;
    }
  }
  return std::nullopt;
}

std::size_t index_of(row_field f) {
  return static_cast<std::size_t>(f);
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// Where a cell's text starts and how long it is, blanks at either end
// left out.
struct cell_span {
  std::size_t lead;
  std::size_t size;
};

cell_span trim_span(std::string_view cell) {
  std::size_t lead = 0;
  while (lead < cell.size() && is_blank(cell[lead])) {
    ++lead;
  }
  std::size_t end = cell.size();
  while (end > lead && is_blank(cell[end - 1])) {
    --end;
  }
  return {lead, end - lead};
}

std::string_view trimmed(std::string_view text) {
  const cell_span s = trim_span(text);
  return text.substr(s.lead, s.size);
}

// The n bytes of a text from byte from, which lie within it: a part
// taken with no check, since a row takes many.
std::string_view part(std::string_view text, std::size_t from, std::size_t n) {
  return {text.data() + from, n};
}

// Puts a cell of a line, starting at byte from, into a row's field.
void put_cell(published_row &row, row_field f, std::string_view cell,
              std::size_t from) {
  const cell_span s = trim_span(cell);
  row.cells[index_of(f)] = part(cell, s.lead, s.size);
  row.columns[index_of(f)] = from + s.lead;
}

// Whether a line has a tab-separated cell that is "Hex".
bool names_hex_in_cells(std::string_view text) {
  if (text.find('\t') == std::string_view::npos) {
    return false;
  }
  for (std::size_t from = 0;;) {
    const std::size_t tab = std::min(text.find('\t', from), text.size());
    if (trimmed(text.substr(from, tab - from)) == "Hex") {
      return true;
    }
    if (tab == text.size()) {
      return false;
    }
    from = tab + 1;
  }
}

// Whether a line has the word "Hex" between blanks.
bool names_hex_in_words(std::string_view text) {
  for (std::size_t at = text.find("Hex"); at != std::string_view::npos;
       at = text.find("Hex", at + 1)) {
    if ((at == 0 || is_blank(text[at - 1])) &&
        (at + 3 == text.size() || is_blank(text[at + 3]))) {
      return true;
    }
  }
  return false;
}

// A line's first piece, as the map reads it, in bytes of its own.
std::string_view first_piece(std::string_view text,
                             std::array<char, piece_max + 1> &bytes) {
  const std::size_t n = std::min(text.size(), piece_max);
  std::copy_n(text.begin(), n, bytes.begin());
  bytes[n] = '\n';
  return {bytes.data(), n + (n < piece_max ? 1 : 0)};
}

// What a line that is not skipped tells of quorin's formats and the
// older layout: the map reads it in the places of format 1; it is an
// older row, with a hex and a profile (where format 2 has them too,
// unless the map reads all of it by format 2); the map reads it in the
// places of format 2; or nothing, as a title tells nothing.
std::optional<layout> told_by_row(std::string_view text) {
  std::array<char, piece_max + 1> bytes{};
  const std::string_view piece = first_piece(text, bytes);
  const auto row = find_hex_profile(text, false);
  // An older row with no name fits format 1, its profile where format 1
  // has the name and none where format 1 has the profile.
  constexpr std::size_t width = field_width(record_field::profile);
  const std::size_t f1_profile =
      conversion_start(1, conversion_of(1, record_field::profile));
  const bool nameless_row = row && row->hex == 0 &&
                            !(text.size() >= f1_profile + width &&
                              is_profile(text.substr(f1_profile, width)));
  if (fits(piece, 1) && !nameless_row) {
    return layout::quorin;
  }
  if (row) {
    return reads_in_place(piece, read_line(piece, 2)) ? layout::quorin
                                                      : layout::old;
  }
  if (fits(piece, 2)) {
    return layout::quorin;
  }
  return std::nullopt;
}

}  // namespace

std::string_view layout_name(layout l) {
  return layout_names[static_cast<std::size_t>(l)];
}

std::string_view layout_words(layout l) {
  constexpr std::array<std::string_view, 4> words = {
      "the tab-separated layout", "the column layout with a ruler of dashes",
      "the older layout without a header", "quorin's own formats"};
  return words[static_cast<std::size_t>(l)];
}

std::optional<layout> layout_named(std::string_view name) {
  for (std::size_t i = 0; i < layout_names.size(); ++i) {
    if (layout_names[i] == name) {
      return static_cast<layout>(i);
    }
  }
  return std::nullopt;
}

bool is_skipped(std::string_view text) {
  return text.empty() || text[0] == '#' ||
         (is_blank(text[0]) && trimmed(text).empty());
}

layout_verdict tell_layout(std::span<const std::string_view> lines,
                           bool complete) {
  const std::string_view *previous = nullptr;  // the last line not skipped
  std::size_t shown = 0;  // lines not skipped that told nothing
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    if (line.starts_with(directive_prefix) && directive_version(line)) {
      return {true, layout::quorin, i};
    }
    if (is_skipped(line)) {
      continue;
    }
    if (names_hex_in_cells(line)) {
      return {true, layout::tab, i};
    }
    if (is_ruler(line) && previous != nullptr &&
        names_hex_in_words(*previous)) {
      return {true, layout::columns, i};
    }
    if (const auto told = told_by_row(line)) {
      return {true, *told, i};
    }
    previous = &lines[i];
    ++shown;
  }
  return {complete || shown >= layout_window, std::nullopt, 0};
}

tab_header read_tab_header(std::string_view line,
                           std::vector<layout_finding> &findings) {
  tab_header header;
  header.cell_of.fill(tab_header::none);
  for (std::size_t from = 0;; ++header.cells) {
    const std::size_t tab = std::min(line.find('\t', from), line.size());
    const std::string_view cell = line.substr(from, tab - from);
    const std::string_view name = trimmed(cell);
    if (const auto f = field_spelt(name)) {
      std::size_t &cell_of = header.cell_of[index_of(*f)];
      if (cell_of == tab_header::none) {
        cell_of = header.cells;
      } else {
        findings.push_back(
            {finding_level::note, from + trim_span(cell).lead,
             "the column '" + std::string(name) +
                 "' names a field that an earlier column names: the earlier "
                 "one is read"});
      }
    }
    if (tab == line.size()) {
      ++header.cells;
      break;
    }
    from = tab + 1;
  }
  header.field_at.assign(header.cells, row_fields);
  for (std::size_t f = 0; f < row_fields; ++f) {
    if (header.cell_of[f] != tab_header::none) {
      header.field_at[header.cell_of[f]] = static_cast<std::uint8_t>(f);
    }
  }
  if (header.cell_of[index_of(row_field::hex)] == tab_header::none) {
    findings.push_back(
        {finding_level::error, 0,
         "the header names no 'Hex' column: no system can be placed"});
  }
  return header;
}

std::optional<layout_finding> read_tab_row(const tab_header &header,
                                           std::string_view line,
                                           published_row &row) {
  row = published_row{};
  std::size_t cells = 0;
  // Each tab ends a cell, and so does the line's end.
  for (std::size_t from = 0;; ++cells) {
    const std::size_t tab = std::min(line.find('\t', from), line.size());
    if (cells < header.cells && header.field_at[cells] < row_fields) {
      put_cell(row, static_cast<row_field>(header.field_at[cells]),
               part(line, from, tab - from), from);
    }
    if (tab == line.size()) {
      ++cells;
      break;
    }
    from = tab + 1;
  }
  if (cells != header.cells) {
    return layout_finding{
        finding_level::error, 0,
        "the row has " + std::to_string(cells) + " cells and the header " +
            std::to_string(header.cells) + ": the row is skipped"};
  }
  return std::nullopt;
}

bool is_ruler(std::string_view text) {
  return text.find('-') != std::string_view::npos &&
         text.find_first_not_of(" -") == std::string_view::npos;
}

namespace {

// Byte offsets of the characters of a UTF-8 text: offsets[i] is where
// character i starts; one more for its end.  Bytes that start no
// character count as one character each.
std::vector<std::size_t> character_offsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < text.size();) {
    offsets.push_back(at);
    const std::size_t n = utf8_length(static_cast<unsigned char>(text[at]));
    at += n == 0 || at + n > text.size() ? 1 : n;
  }
  offsets.push_back(text.size());
  return offsets;
}

// The byte after a character that starts at byte at.
std::size_t next_character(std::string_view text, std::size_t at) {
  const std::size_t n = utf8_length(static_cast<unsigned char>(text[at]));
  return n == 0 || at + n > text.size() ? at + 1 : at + n;
}

}  // namespace

column_header read_column_header(std::string_view names, std::string_view ruler,
                                 std::vector<layout_finding> &findings) {
  column_header header;
  header.inside.assign(ruler.size(), false);
  for (std::size_t i = 0; i < ruler.size();) {
    if (ruler[i] != '-') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(ruler.find(' ', i), ruler.size());
    header.runs.push_back({i, end, std::nullopt});
    std::fill(header.inside.begin() + static_cast<long>(i),
              header.inside.begin() + static_cast<long>(end), true);
    i = end;
  }
  const std::vector<std::size_t> head = character_offsets(names);
  const std::size_t head_chars = head.size() - 1;
  std::array<bool, row_fields> named{};
  for (std::size_t r = 0; r < header.runs.size(); ++r) {
    // The header's name for a run: from the word that begins over it to
    // where the next run begins.
    std::size_t start = header.runs[r].from;
    while (start < header.runs[r].to && start < head_chars &&
           names[head[start]] == ' ') {
      ++start;
    }
    if (start >= head_chars) {
      continue;
    }
    const std::size_t stop = std::min(
        r + 1 < header.runs.size() ? header.runs[r + 1].from : head_chars,
        head_chars);
    const std::string_view name =
        trimmed(names.substr(head[start], head[stop] - head[start]));
    if (const auto f = field_spelt(name)) {
      if (!named[index_of(*f)]) {
        named[index_of(*f)] = true;
        header.runs[r].field = f;
      } else {
        findings.push_back(
            {finding_level::note, head[start],
             "the column '" + std::string(name) +
                 "' names a field that an earlier column names: the earlier "
                 "one is read"});
      }
    }
  }
  header.has_hex = named[index_of(row_field::hex)];
  if (!header.has_hex) {
    findings.push_back(
        {finding_level::error, 0,
         "the header names no 'Hex' column: no system can be placed"});
  }
  return header;
}

void read_column_row(const column_header &header, std::string_view line,
                     published_row &row, bool &outside) {
  row = published_row{};
  outside = false;
  // One walk over the line's characters: the runs open and close at
  // theirs, and a character that is no blank outside every run is noted.
  std::size_t next_run = 0;
  std::size_t run_start = 0;  // the byte where the open run started
  std::size_t c = 0;          // the character at byte at
  std::size_t at = 0;
  const auto close = [&](std::size_t end) {
    const column_header::run &r = header.runs[next_run];
    if (r.field) {
      put_cell(row, *r.field, part(line, run_start, end - run_start),
               run_start);
    }
    ++next_run;
  };
  for (; at < line.size(); at = next_character(line, at), ++c) {
    while (next_run < header.runs.size() && header.runs[next_run].to <= c &&
           header.runs[next_run].from < c) {
      close(at);
    }
    if (next_run < header.runs.size() && header.runs[next_run].from == c) {
      run_start = at;
    }
    const bool in_run = c < header.inside.size() && header.inside[c];
    outside = outside || (!in_run && !is_blank(line[at]));
  }
  // A run that the line ends inside of, or before.
  if (next_run < header.runs.size() && header.runs[next_run].from < c) {
    close(line.size());
  }
  // The layout writes a dash for none, in any column.
  for (std::string_view &cell : row.cells) {
    if (cell == "-") {
      cell = {};
    }
  }
}
