/*
 * Turns the lines of a sector file into rows of eight fields, with findings for what could not be
 * read. The caller cuts the file with split_lines, may ask guess_layout which of the two layouts
 * with a header it is in, and passes the same lines to one of the three readers. The readers
 * report a bad header or row as a finding and go on or return what they have; nothing is thrown
 * for it. Fields are views into the text given to split_lines, which must outlive the rows.
 * Finding and field columns are byte offsets, even where a layout is measured in characters.
 */
#include "layouts.h"

#include <algorithm>
#include <map>

#include "utf8.h"

namespace {

// In the order of the layout enum: layout_name indexes this by the enum's value and layout_named
// casts an index back, so a new layout needs its name at the same place here and in layout_words.
constexpr std::array<std::string_view, 4> names = {"tab", "columns", "old",
                                                   "quorin"};

// The fields of published_row by index, in its order.
constexpr std::array<std::string_view, row_fields> field_names = {
    "hex", "name", "profile", "bases", "remarks", "zone", "pbg", "allegiance"};

// Gives a reference, so that the readers can fill a row by field index. The cases must keep the
// order of field_names; the default stands for index 7, and callers pass only indexes below
// row_fields.
std::string_view &field_of(published_row &row, std::size_t i) {
  switch (i) {
    case 0:
      return row.hex;
    case 1:
      return row.name;
    case 2:
      return row.profile;
    case 3:
      return row.bases;
    case 4:
      return row.remarks;
    case 5:
      return row.zone;
    case 6:
      return row.pbg;
    default:
      return row.allegiance;
  }
}

// The header names of the tab-separated and column layouts.
struct spelling {
  std::string_view name;
  // An index into field_names, as field_of takes it.
  std::size_t field;
};
// Several spellings may lead to one field. Keep the count equal to the entries: a spare element
// would have an empty name and field 0, and a blank header cell would then be taken for the hex.
constexpr std::array<spelling, 14> spellings = {{
    {"Hex", 0},
    {"Name", 1},
    {"UWP", 2},
    {"Bases", 3},
    {"B", 3},
    {"Remarks", 4},
    {"Trade Codes", 4},
    {"Comments", 4},
    {"Zone", 5},
    {"Z", 5},
    {"PBG", 6},
    {"Allegiance", 7},
    {"A", 7},
    {"Al", 7},
}};

// Matches the whole name, case included. Headers may hold names that are not in the table; the
// readers leave such columns unread.
std::optional<std::size_t> field_spelt(std::string_view name) {
  for (const spelling &s : spellings) {
    if (s.name == name) {
      return s.field;
    }
  }
  return std::nullopt;
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The result is a view of the same bytes, not a copy; a text of blanks alone gives an empty one.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && is_blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Where a trimmed cell starts within its untrimmed one.
std::size_t lead_of(std::string_view cell) {
  // For a cell of blanks alone this is the cell's size, so its column is reported at the cell's
  // end.
  std::size_t n = 0;
  while (n < cell.size() && is_blank(cell[n])) {
    ++n;
  }
  return n;
}

// Keeps empty cells, because a cell's place decides its field: a text with two tabs side by side
// between "a" and "b" gives three cells, the middle one empty. A text without tabs gives one cell.
std::vector<std::string_view> split_tabs(std::string_view text) {
  std::vector<std::string_view> cells;
  std::size_t from = 0;
  for (std::size_t tab = text.find('\t'); tab != std::string_view::npos;
       tab = text.find('\t', from)) {
    cells.push_back(text.substr(from, tab - from));
    from = tab + 1;
  }
  cells.push_back(text.substr(from));
  return cells;
}

// The first line that every layout reads, if there is one.
const input_line *first_read(const std::vector<input_line> &lines,
                             std::size_t *index = nullptr) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_skipped(lines[i].text)) {
      // The index is written only when a line is found; on a null result the caller's value is
      // unchanged.
      if (index != nullptr) {
        *index = i;
      }
      return &lines[i];
    }
  }
  return nullptr;
}

// At least one dash is required, so a blank line is no ruler; a tab or any other character also
// rules a line out.
bool is_ruler(std::string_view text) {
  return text.find('-') != std::string_view::npos &&
         text.find_first_not_of(" -") == std::string_view::npos;
}

// Byte offsets of the characters of a UTF-8 text: offsets[i] is where
// character i starts; one more for its end.  Bytes that start no
// character count as one character each.
std::vector<std::size_t> character_offsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at < text.size();) {
    offsets.push_back(at);
    const std::size_t n = utf8_length(static_cast<unsigned char>(text[at]));
    // A character cut off by the end of the text also counts byte by byte. The step is at least 1,
    // so the loop ends on malformed bytes too. "aéb" gives 0, 1, 3 and 4.
    at += n == 0 || at + n > text.size() ? 1 : n;
  }
  offsets.push_back(text.size());
  return offsets;
}

// A hex followed by a profile in a line of the older layout: where they
// stand.
struct hex_profile {
  std::size_t hex;
  std::size_t profile;
};

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_profile(std::string_view t) {
  const auto code = [](char c) {
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c == '?';
  };
  // The size is tested first, since the later tests index up to t[8]. The first character has its
  // own short list, in capitals only; the six codes after it and the one after the dash may also
  // be small letters.
  return t.size() == 9 &&
         std::string_view("ABCDEX?").find(t[0]) != std::string_view::npos &&
         std::all_of(t.begin() + 1, t.begin() + 7, code) && t[7] == '-' &&
         code(t[8]);
}

// Four digits with no digit on either side.
bool is_hex_at(std::string_view text, std::size_t at) {
  // The bound comes first so that the iterators stay within the text. In "12345" neither 0 nor 1
  // is a hex, since each group of four touches a fifth digit.
  return at + 4 <= text.size() &&
         std::all_of(text.begin() + static_cast<long>(at),
                     text.begin() + static_cast<long>(at + 4), is_digit) &&
         (at == 0 || !is_digit(text[at - 1])) &&
         (at + 4 == text.size() || !is_digit(text[at + 4]));
}

// The first hex followed by blanks and a profile; with only_hex, the
// first hex followed by blanks and a word of nine characters.
std::optional<hex_profile> find_hex_profile(std::string_view text,
                                            bool only_hex) {
  // Tries every place, since a name may hold four digits itself. In "Base 1234 0101 A788899-C" the
  // 1234 at 5 is passed over, as the nine characters after it are not followed by a blank; the hex
  // is found at 10 and the profile at 15.
  for (std::size_t at = 0; at + 4 <= text.size(); ++at) {
    if (!is_hex_at(text, at)) {
      continue;
    }
    std::size_t p = at + 4;
    while (p < text.size() && text[p] == ' ') {
      ++p;
    }
    // Needs at least one space after the hex, nine characters left, and then a space or the end of
    // the line, so that a longer word is not cut to nine.
    if (p == at + 4 || p + 9 > text.size() ||
        (p + 9 < text.size() && text[p + 9] != ' ')) {
      continue;
    }
    if (only_hex ? text.substr(p, 9).find(' ') == std::string_view::npos
                 : is_profile(text.substr(p, 9))) {
      return hex_profile{at, p};
    }
  }
  return std::nullopt;
}

// The three characters of a group of three digits, '?' and letters, with
// blanks around them.
bool is_group_at(std::string_view text, std::size_t at) {
  // An edge of the line serves as a blank. Both neighbours are tested so that three letters within
  // a longer word of the remarks are not taken for the group.
  if (at + 3 > text.size() || (at > 0 && text[at - 1] != ' ') ||
      (at + 3 < text.size() && text[at + 3] != ' ')) {
    return false;
  }
  return std::all_of(text.begin() + static_cast<long>(at),
                     text.begin() + static_cast<long>(at + 3), [](char c) {
                       return is_digit(c) || c == '?' || (c >= 'A' && c <= 'Z');
                     });
}

// The text of a line from column from, n bytes long, trimmed.
std::string_view span_of(std::string_view text, std::size_t from,
                         std::size_t n) {
  // Lines may end before their last fields; these are then empty. Without this test substr would
  // throw for a start beyond the end, while a length beyond the end is merely cut.
  if (from >= text.size()) {
    return {};
  }
  return trimmed(text.substr(from, n));
}

// A header that names one field twice: the first is read.
void note_named_twice(layout_rows &out, std::size_t line, std::size_t column,
                      std::string_view name, std::size_t field) {
  out.findings.push_back(
      {line,
       column,
       {import_level::note, field_names[field],
        "the column '" + std::string(name) +
            "' names a field that an earlier column names: the earlier one "
            "is read"}});
}

// A header without the hex: nothing of the file can be placed.
void refuse_header(layout_rows &out, std::size_t line) {
  // Callers return straight after this, so the result holds no rows.
  out.findings.push_back(
      {line,
       0,
       {import_level::error, "hex",
        "the header names no 'Hex' column: no system can be placed"}});
}

}  // namespace

std::string_view layout_name(layout l) {
  return names[static_cast<std::size_t>(l)];
}

std::string_view layout_words(layout l) {
  constexpr std::array<std::string_view, 4> words = {
      "the tab-separated layout", "the column layout with a ruler of dashes",
      "the older layout without a header", "quorin's own formats"};
  return words[static_cast<std::size_t>(l)];
}

std::optional<std::size_t> hex_before_profile(std::string_view text) {
  if (const auto found = find_hex_profile(text, false)) {
    return found->hex;
  }
  return std::nullopt;
}

std::optional<layout> layout_named(std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      return static_cast<layout>(i);
    }
  }
  return std::nullopt;
}

std::vector<input_line> split_lines(std::string_view file) {
  // Left in place, the mark would hide a '#' at the start of the first line, or become part of the
  // first header name and keep "Hex" from matching.
  if (file.starts_with("\xEF\xBB\xBF")) {
    file.remove_prefix(3);
  }
  std::vector<input_line> lines;
  std::size_t number = 1;
  while (!file.empty()) {
    // Without a newline, find gives npos and min turns it into the end of the file, so an
    // unfinished last line is kept too.
    const std::size_t nl = std::min(file.find('\n'), file.size());
    std::string_view text = file.substr(0, nl);
    // A carriage return is dropped only where a newline follows it, as one line end.
    if (text.ends_with('\r') && nl < file.size()) {
      text.remove_suffix(1);
    }
    lines.push_back({number++, text});
    // The min keeps remove_prefix within the text when the last line has no newline. A newline at
    // the very end adds no empty line after it.
    file.remove_prefix(std::min(nl + 1, file.size()));
  }
  return lines;
}

// Only a '#' in the very first column makes a comment; after a blank it is text to be read.
bool is_skipped(std::string_view text) {
  return trimmed(text).empty() || text.starts_with('#');
}

std::optional<layout> guess_layout(const std::vector<input_line> &lines) {
  std::size_t first = 0;
  const input_line *header = first_read(lines, &first);
  // Tabs alone do not decide it: one cell must be exactly "Hex" once trimmed. A header with tabs
  // but no such cell can still pass the ruler test below.
  if (header != nullptr && header->text.find('\t') != std::string_view::npos) {
    for (const std::string_view cell : split_tabs(header->text)) {
      if (trimmed(cell) == "Hex") {
        return layout::tab;
      }
    }
  }
  // The ruler must be the very next line, with no comment or blank line between; read_columns asks
  // for the same.
  if (header != nullptr && first + 1 < lines.size() &&
      is_ruler(lines[first + 1].text)) {
    return layout::columns;
  }
  // The older layout and quorin's own formats are not guessed here; for them the answer is none.
  return std::nullopt;
}

std::size_t field_column(const located_row &row, std::string_view field) {
  for (std::size_t i = 0; i < row_fields; ++i) {
    if (field_names[i] == field) {
      return row.columns[i];
    }
  }
  // An unknown name gives the start of the line, as does a field that the layout did not fill.
  return 0;
}

layout_rows read_tab(const std::vector<input_line> &lines) {
  layout_rows out;
  std::size_t first = 0;
  const input_line *header = first_read(lines, &first);
  if (header == nullptr) {
    return out;  // comments only: no rows
  }
  // Which cell of a row holds each field; the first of two wins.
  constexpr std::size_t none = ~std::size_t{0};
  std::array<std::size_t, row_fields> cell_of;
  cell_of.fill(none);
  const std::vector<std::string_view> names_given = split_tabs(header->text);
  // The byte offset of the current header cell, for the findings; each step below adds one for the
  // tab that split_tabs left out.
  std::size_t at = 0;
  for (std::size_t i = 0; i < names_given.size(); ++i) {
    const std::string_view name = trimmed(names_given[i]);
    if (const auto f = field_spelt(name)) {
      if (cell_of[*f] == none) {
        cell_of[*f] = i;
      } else {
        note_named_twice(out, header->number, at + lead_of(names_given[i]),
                         name, *f);
      }
    }
    at += names_given[i].size() + 1;
  }
  // Field 0 is the hex.
  if (cell_of[0] == none) {
    refuse_header(out, header->number);
    return out;
  }
  for (std::size_t i = first + 1; i < lines.size(); ++i) {
    const input_line &line = lines[i];
    if (is_skipped(line.text)) {
      continue;
    }
    const std::vector<std::string_view> cells = split_tabs(line.text);
    // Equal counts also keep cells[cell_of[f]] below in range, as cell_of holds places within the
    // header.
    if (cells.size() != names_given.size()) {
      out.findings.push_back(
          {line.number,
           0,
           {import_level::error, "row",
            "the row has " + std::to_string(cells.size()) +
                " cells and the header " + std::to_string(names_given.size()) +
                ": the row is skipped"}});
      continue;
    }
    located_row row{line.number, {}, {}};
    std::size_t offset = 0;
    std::vector<std::size_t> cell_starts;
    for (const std::string_view cell : cells) {
      cell_starts.push_back(offset);
      offset += cell.size() + 1;
    }
    for (std::size_t f = 0; f < row_fields; ++f) {
      // A field that the header does not name stays empty, with column 0.
      if (cell_of[f] == none) {
        continue;
      }
      const std::string_view cell = cells[cell_of[f]];
      field_of(row.row, f) = trimmed(cell);
      row.columns[f] = cell_starts[cell_of[f]] + lead_of(cell);
    }
    out.rows.push_back(row);
  }
  return out;
}

layout_rows read_columns(const std::vector<input_line> &lines) {
  layout_rows out;
  std::size_t first = 0;
  const input_line *header = first_read(lines, &first);
  if (header == nullptr) {
    return out;
  }
  if (first + 1 >= lines.size() || !is_ruler(lines[first + 1].text)) {
    out.findings.push_back(
        {header->number,
         0,
         {import_level::error, "header",
          "no ruler of dashes follows the header: the columns are unknown"}});
    return out;
  }
  // The runs of dashes, in characters, and the field over each.
  struct run {
    std::size_t from;
    std::size_t to;
    std::optional<std::size_t> field;
  };
  const std::string_view ruler = lines[first + 1].text;
  // The ruler holds only spaces and dashes, so a run ends at the next space or the end: "---- --"
  // gives 0 to 4 and 5 to 7, the end not included.
  std::vector<run> runs;
  for (std::size_t i = 0; i < ruler.size();) {
    if (ruler[i] != '-') {
      ++i;
      continue;
    }
    const std::size_t end = std::min(ruler.find(' ', i), ruler.size());
    runs.push_back({i, end, std::nullopt});
    i = end;
  }
  const std::vector<std::size_t> head = character_offsets(header->text);
  const std::size_t head_chars = head.size() - 1;
  std::array<bool, row_fields> named{};
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // The header's name for a run: from the word that begins over it to
    // where the next run begins.
    std::size_t start = runs[r].from;
    // A name may be set in from the start of its run; the search for it stays over the dashes.
    while (start < runs[r].to && start < head_chars &&
           header->text[head[start]] == ' ') {
      ++start;
    }
    if (start >= head_chars) {
      continue;
    }
    // Reading on to the next run lets a name be wider than its own dashes. Runs are in rising
    // order, so stop is not before start.
    const std::size_t stop = std::min(
        r + 1 < runs.size() ? runs[r + 1].from : head_chars, head_chars);
    const std::string_view name =
        trimmed(header->text.substr(head[start], head[stop] - head[start]));
    if (const auto f = field_spelt(name)) {
      if (!named[*f]) {
        named[*f] = true;
        runs[r].field = f;
      } else {
        note_named_twice(out, header->number, head[start], name, *f);
      }
    }
  }
  if (!named[0]) {
    refuse_header(out, header->number);
    return out;
  }
  // Rows begin after both the header and the ruler.
  for (std::size_t i = first + 2; i < lines.size(); ++i) {
    const input_line &line = lines[i];
    if (is_skipped(line.text)) {
      continue;
    }
    // The ruler counts characters, so each row's places are mapped to its own bytes; otherwise an
    // accented letter in a name would shift the fields after it.
    const std::vector<std::size_t> at = character_offsets(line.text);
    const std::size_t chars = at.size() - 1;
    located_row row{line.number, {}, {}};
    for (const run &r : runs) {
      // Runs without a known field are passed over, and a line that ends before a run leaves its
      // field empty.
      if (!r.field || r.from >= chars) {
        continue;
      }
      const std::size_t from = at[r.from];
      // A line may end inside a run; at[chars] is its size in bytes.
      const std::size_t to = at[std::min(r.to, chars)];
      const std::string_view cell = line.text.substr(from, to - from);
      field_of(row.row, *r.field) = trimmed(cell);
      row.columns[*r.field] = from + lead_of(cell);
    }
    // Text that stands outside every run.
    for (std::size_t c = 0; c < chars; ++c) {
      const bool inside =
          std::any_of(runs.begin(), runs.end(),
                      [&](const run &r) { return c >= r.from && c < r.to; });
      if (!inside && !is_blank(line.text[at[c]])) {
        out.findings.push_back(
            {line.number,
             at[c],
             {import_level::warning, "row",
              "text outside every column of the ruler is not read"}});
        // One warning is enough for a line; the row is still kept.
        break;
      }
    }
    out.rows.push_back(row);
  }
  return out;
}

layout_rows read_old(const std::vector<input_line> &lines) {
  layout_rows out;
  // Where the three digits stand after the profile's end, in most lines.
  std::map<std::size_t, std::size_t> distances;
  // The first of two passes over the lines: the distance has to be settled for the whole file
  // before any row is cut.
  for (const input_line &line : lines) {
    if (line.text.starts_with('#')) {
      continue;
    }
    if (const auto found = find_hex_profile(line.text, false)) {
      const std::size_t end = found->profile + 9;
      for (std::size_t d = 6; end + d + 3 <= line.text.size() && d < 60; ++d) {
        if (is_group_at(line.text, end + d)) {
          ++distances[d];
          // A line votes once, for its nearest group.
          break;
        }
      }
    }
  }
  std::size_t group = 23;  // the usual distance
  std::size_t most = 0;
  for (const auto &[d, n] : distances) {
    // The map runs from small to large distances and the test is strict, so the nearer one wins a
    // tie: with four lines at 23 and four at 25 the group is 23. Without votes the usual distance
    // stays.
    if (n > most) {
      most = n;
      group = d;
    }
  }
  // The usual layout, widened where the three digits stand further out:
  // base 2, remarks from 4, zone 3 and group 0 before the group, the
  // allegiance 4 after its start.
  const std::size_t base = 2;
  const std::size_t remarks = 4;
  const std::size_t zone = group - 3;
  const std::size_t allegiance = group + 4;
  for (const input_line &line : lines) {
    if (is_skipped(line.text)) {
      continue;
    }
    const auto found = find_hex_profile(line.text, false);
    if (!found) {
      // Tells a row with a malformed profile, which is an error, from a line such as a title,
      // which only gets a note.
      if (const auto hex = find_hex_profile(line.text, true)) {
        out.findings.push_back(
            {line.number,
             hex->profile,
             {import_level::error, "profile",
              "no profile follows the hex '" +
                  std::string(line.text.substr(hex->hex, 4)) +
                  "': the row is skipped"}});
      } else {
        out.findings.push_back({line.number,
                                0,
                                {import_level::note, "row",
                                 "no hex and profile: the line is skipped"}});
      }
      continue;
    }
    const std::string_view t = line.text;
    const std::size_t end = found->profile + 9;
    located_row row{line.number, {}, {}};
    const auto put = [&](std::size_t f, std::size_t from, std::size_t n) {
      field_of(row.row, f) = span_of(t, from, n);
      // Held to the line's end, so that a finding on a missing field still points into the line.
      row.columns[f] = std::min(from, t.size());
    };
    // The name is what stands before the hex. With a hex at 10 and its profile at 15, end is 24;
    // at the usual distance the base is then at 26, the zone at 44, the group at 47 and the
    // allegiance at 51.
    put(1, 0, found->hex);
    put(0, found->hex, 4);
    put(2, found->profile, 9);
    put(3, end + base, 1);
    put(4, end + remarks, zone - remarks - 1);
    put(5, end + zone, 1);
    put(6, end + group, 3);
    put(7, end + allegiance, 2);
    out.rows.push_back(row);
  }
  return out;
}
