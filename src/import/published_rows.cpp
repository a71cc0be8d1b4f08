#include "published_rows.h"

#include <algorithm>

#include "characters.h"
#include "utf8.h"

namespace {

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

}  // namespace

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
