#include "check_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "utf8.h"

namespace {

// What each conversion of a format reads, in the format's order.
enum class field : std::uint8_t {
  column,
  row,
  separator,
  name,
  profile,
  base,
  remarks,
  pair_code,
  zone,
  g_flag,
  p_flag,
  lead_digit,
  p_digit,
  g_digit,
};

constexpr std::size_t field_kinds = 14;

using enum field;
constexpr std::array format1_fields = {
    column,    row,  separator, name,    separator, profile,
    separator, base, separator, remarks, separator, pair_code,
    separator, zone, separator, g_flag,  p_flag};
constexpr std::array format2_fields = {
    name,      separator, column,    row,       separator, profile,
    separator, base,      separator, remarks,   separator, lead_digit,
    p_digit,   g_digit,   separator, pair_code, separator, zone};

// A format as the checks read it: what each conversion reads, where it
// starts in a well-formed line and how wide it is, and which conversion
// reads each field (the first, for separators), or count for none.
struct format_layout {
  std::size_t count;
  std::array<field, 18> fields;
  std::array<std::size_t, 18> starts;
  std::array<std::size_t, 18> widths;
  std::array<std::size_t, field_kinds> conversion;
};

template <std::size_t N>
constexpr format_layout layout_of(const std::array<field, N> &fields,
                                  const std::array<conversion, N> &list) {
  format_layout layout{N, {}, {}, {}, {}};
  layout.conversion.fill(N);
  std::size_t at = 0;
  for (std::size_t i = N; i-- > 0;) {
    layout.conversion[static_cast<std::size_t>(fields[i])] = i;
  }
  for (std::size_t i = 0; i < N; ++i) {
    layout.fields[i] = fields[i];
    layout.starts[i] = at;
    layout.widths[i] = static_cast<std::size_t>(list[i].width);
    at += layout.widths[i];
  }
  return layout;
}

constexpr std::array<format_layout, 2> layouts = {
    layout_of(format1_fields, format1_conversions),
    layout_of(format2_fields, format2_conversions)};

const format_layout &layout(int format) {
  return layouts[format == 1 ? 0 : 1];
}

// The conversion of a format that reads a field.
std::size_t conversion_of(int format, field f) {
  return layout(format).conversion[static_cast<std::size_t>(f)];
}

std::string field_name(field f) {
  switch (f) {
    case column:
      return "column";
    case row:
      return "row";
    case separator:
      return "blank";
    case name:
      return "name";
    case profile:
      return "profile";
    case base:
      return "base";
    case remarks:
      return "remarks";
    case pair_code:
      return "pair code";
    case zone:
      return "zone";
    case g_flag:
      return "G flag";
    case p_flag:
      return "P flag";
    case lead_digit:
      return "first of the three digits";
    case p_digit:
      return "second of the three digits";
    case g_digit:
      return "third of the three digits, the gas giants";
  }
  return "";
}

// The texts of several characters that the map keeps as it finds them.
bool is_text_field(field f) {
  return f == name || f == profile || f == remarks || f == pair_code;
}

// The conversion whose span holds byte at of the line, if one does.
std::optional<std::size_t> conversion_at(const line_fields &fields,
                                         std::size_t at) {
  for (std::size_t i = 0; i < fields.count; ++i) {
    if (fields.spans[i].start <= at && at < fields.spans[i].end) {
      return i;
    }
  }
  return std::nullopt;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A byte that ends the line: the newline, or a carriage return before it.
bool ends_line(std::string_view text, std::size_t at) {
  return text[at] == '\n' ||
         (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] == '\n'));
}

// Whether every separator of a system line is blank, or lies at its end,
// and its column and row are two digits where they belong.
bool fits(std::string_view text) {
  if (is_comment(text)) {
    return false;  // and a directive must not set the version
  }
  line_fields fields;
  line2system(text, fields);
  const std::array<field, 18> &roles = layout(fields.format).fields;
  const std::array<std::size_t, 18> &starts = layout(fields.format).starts;
  for (std::size_t i = 0; i < fields.count; ++i) {
    const std::size_t at = fields.spans[i].start;
    if (roles[i] == separator && text[at] != ' ' && !ends_line(text, at)) {
      return false;
    }
    if ((roles[i] == column || roles[i] == row) &&
        (at != starts[i] || fields.spans[i].end != at + 2 ||
         !is_digit(text[at]) || !is_digit(text[at + 1]))) {
      return false;
    }
  }
  return fields.count > 0;
}

// Whether a line would fit if it were read by the other format.
bool fits_other_format(std::string_view text) {
  const int read_by = version;
  version = 3 - read_by;
  const bool other = fits(text);
  version = read_by;
  return other;
}

// A shift of a line's fields from some column on that would put them in
// their places: that column (from 0), and by how much (positive: they
// stand too far right).
struct shift {
  std::size_t column;
  int by;
};

std::optional<shift> find_shift(std::string_view text) {
  for (int by : {1, -1, 2, -2}) {
    const auto n = static_cast<std::size_t>(by < 0 ? -by : by);
    // Blanks taken away (or put in) before some column, the latest first.
    for (std::size_t k = text.size(); k-- > 0;) {
      std::string moved(text.substr(0, k));
      if (by > 0) {
        if (k + n > text.size() || text.substr(k, n).find_first_not_of(' ') !=
                                       std::string_view::npos) {
          continue;
        }
        moved += text.substr(k + n);
      } else {
        moved.append(n, ' ');
        moved += text.substr(k);
      }
      if (fits(moved)) {
        return shift{by > 0 ? k + n : k, by};
      }
    }
  }
  return std::nullopt;
}

// The column and row fields; true when one of them has a finding.
bool check_hex_fields(file_check &fc, std::string_view text,
                      const line_fields &fields, const system_record &r) {
  const std::array<std::size_t, 18> &starts = layout(fields.format).starts;
  for (field f : {column, row}) {
    const std::size_t i = conversion_of(fields.format, f);
    const std::size_t at = starts[i];
    const std::string_view raw = text.substr(std::min(at, text.size()), 2);
    const std::int32_t value = f == column ? r.column : r.row;
    if (raw.size() == 2 && is_digit(raw[0]) && is_digit(raw[1])) {
      if (value == 0) {
        report(fc, finding::hex_field, severity::warning, at, [&] {
          return field_name(f) +
                 " 00 lies on no map: neither map draws this system";
        });
        return true;
      }
      continue;
    }
    report(fc, finding::hex_field, severity::warning, at, [&] {
      std::string out = "the " + field_name(f) + " field " + quoted(raw) +
                        " is not two digits: ";
      if (i >= fields.count) {
        out +=
            "the map finds no number there and reads nothing more of the "
            "line; it gives a system at hex " +
            hex_text(r.column, r.row) + ", drawn nowhere";
        if (fits_other_format(text)) {
          const std::string other = std::to_string(3 - fields.format);
          out += "; the line reads well as format " + other;
          out += ": is a '#Version: " + other;
          out += "' missing or misspelt above?";
        }
        return out;
      }
      out += "the map reads " + field_name(f) + ' ' + std::to_string(value);
      const auto off =
          static_cast<long>(fields.spans[i].end) - static_cast<long>(at + 2);
      if (off != 0) {
        out += ", and every field after it " +
               plural(static_cast<std::size_t>(off < 0 ? -off : off), "column",
                      "columns") +
               (off < 0 ? " early" : " late");
      }
      return out;
    });
    return true;
  }
  return false;
}

// The first separator that is not blank, with the shift that would
// mend the line, where one would.  True when there is one.
bool check_separators(file_check &fc, std::string_view text,
                      const line_fields &fields) {
  const std::array<field, 18> &roles = layout(fields.format).fields;
  for (std::size_t i = 0; i < fields.count; ++i) {
    const std::size_t at = fields.spans[i].start;
    // A tab has a finding of its own.
    if (roles[i] != separator || text[at] == ' ' || text[at] == '\t' ||
        ends_line(text, at)) {
      continue;
    }
    report(fc, finding::separator, severity::warning, at, [&] {
      std::string out = "column " + std::to_string(at + 1) +
                        " should be blank, between the " +
                        field_name(roles[i - 1]) + " and the " +
                        field_name(roles[i + 1]) + ": the map skips the " +
                        quoted(text.substr(at, 1)) + " there";
      if (const auto moved = find_shift(text)) {
        const auto n =
            static_cast<std::size_t>(moved->by < 0 ? -moved->by : moved->by);
        out += "; the fields from column " + std::to_string(moved->column + 1) +
               " on stand " + plural(n, "column", "columns") +
               (moved->by > 0 ? " right" : " left") + " of their places (" +
               plural(n, "blank", "blanks") +
               (moved->by > 0 ? " too many" : " missing") + " before them?)";
      }
      return out;
    });
    return true;
  }
  return false;
}

// The text field that holds the line's newline, if one does.
std::optional<std::size_t> check_line_end(file_check &fc, std::string_view text,
                                          const line_fields &fields) {
  if (text.empty() || text.back() != '\n') {
    return std::nullopt;
  }
  const std::array<field, 18> &roles = layout(fields.format).fields;
  const std::size_t at = text.size() - 1;
  const auto i = conversion_at(fields, at);
  if (!i || !is_text_field(roles[*i])) {
    return std::nullopt;
  }
  const field f = roles[*i];
  const field_span span = fields.spans[*i];
  const auto where = [&] {
    const std::size_t width = layout(fields.format).widths[*i];
    return "the line ends inside the " + field_name(f) + " field (columns " +
           std::to_string(span.start + 1) + " to " +
           std::to_string(span.start + width) +
           "), which then holds its newline" +
           (at > span.start && text[at - 1] == '\r'
                ? " and the carriage return before it"
                : "");
  };
  if (f == name) {
    report(fc, finding::line_end, severity::warning, at, [&] {
      return where() +
             ": the text map prints the newline into its page; pad the name "
             "with blanks to its last column";
    });
  } else {
    report(fc, finding::line_end, severity::note, at,
           [&] { return where() + "; the maps ignore it there"; });
  }
  return i;
}

// A carriage return that a text field keeps, other than with the line's
// newline in its field.
void check_carriage_returns(file_check &fc, std::string_view text,
                            const line_fields &fields,
                            std::optional<std::size_t> newline_field) {
  const std::array<field, 18> &roles = layout(fields.format).fields;
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    const auto i = conversion_at(fields, at);
    if (i && is_text_field(roles[*i]) && i != newline_field) {
      const field f = roles[*i];
      report(fc, finding::carriage_return,
             f == name ? severity::warning : severity::note, at, [&] {
               return "carriage return in the " + field_name(f) +
                      ": the map keeps it as a character of the " +
                      field_name(f);
             });
      return;
    }
  }
}

// Text fields in UTF-8.  True when a field ends inside a character,
// whose last bytes then stand in the separator after it.
bool check_utf8(file_check &fc, std::string_view text,
                const line_fields &fields) {
  if (std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
      })) {
    return false;
  }
  const std::array<field, 18> &roles = layout(fields.format).fields;
  for (std::size_t i = 0; i < fields.count; ++i) {
    if (!is_text_field(roles[i])) {
      continue;
    }
    const field_span span = fields.spans[i];
    const utf8_reading reading =
        read_utf8(text.substr(span.start, span.end - span.start));
    const field f = roles[i];
    if (reading.cut) {
      // Cut by the end of the field: the bytes after it complete it.
      const std::size_t from = span.start + *reading.cut;
      const std::size_t n = utf8_length(static_cast<unsigned char>(text[from]));
      if (from + n <= text.size() && read_utf8(text.substr(from, n)).valid) {
        report(fc, finding::utf8, severity::warning, from, [&] {
          std::string out = "the " + field_name(f);
          out += " field ends inside a character of " + std::to_string(n);
          out += " bytes (UTF-8): its last bytes fall outside the field, and ";
          out += "the PostScript map shows the " + field_name(f);
          return out + " as Latin-1";
        });
        return true;
      }
    }
    if (reading.valid && reading.extra > 0) {
      report(fc, finding::utf8, severity::note, span.start, [&] {
        return "the " + field_name(f) +
               " holds characters of more than one byte (UTF-8), " +
               plural(reading.extra, "byte", "bytes") +
               " more than characters: the map counts bytes, so where an "
               "editor counts characters, every field after it stands " +
               plural(reading.extra, "column", "columns") +
               " left of the columns given here";
      });
      return false;
    }
  }
  return false;
}

// Codes that the maps read from a fixed set, and the three digits of
// format 2.
void check_codes(file_check &fc, std::string_view text,
                 const line_fields &fields) {
  struct code {
    field f;
    std::string_view known;  // besides a blank
    std::string_view meaning;
  };
  constexpr std::array<code, 4> codes = {{
      {base, "NDSWAB", "N, D, S, W, A and B"},
      {zone, "AR", "A for amber and R for red"},
      {g_flag, "G", "G for a gas giant"},
      {p_flag, "P", "P"},
  }};
  for (const code &c : codes) {
    const std::size_t i = conversion_of(fields.format, c.f);
    if (i >= fields.count) {
      continue;
    }
    const std::size_t at = fields.spans[i].start;
    const char value = text[at];
    if (value == ' ' || c.known.find(value) != std::string_view::npos ||
        ends_line(text, at)) {
      continue;
    }
    report(fc, finding::code, severity::warning, at, [&] {
      std::string out = "the " + field_name(c.f) + ' ' +
                        quoted(text.substr(at, 1)) +
                        " means nothing to the maps: they know " +
                        std::string(c.meaning) + ", and a blank for none";
      const char upper =
          value >= 'a' && value <= 'z' ? static_cast<char>(value - 32) : '\0';
      if (upper != '\0' && c.known.find(upper) != std::string_view::npos) {
        out += "; did you mean '" + std::string(1, upper) + "'?";
      }
      return out;
    });
  }
  if (fields.format != 2) {
    return;
  }
  const std::array<std::size_t, 18> &starts = layout(2).starts;
  for (field f : {lead_digit, p_digit, g_digit}) {
    const std::size_t i = conversion_of(2, f);
    const std::size_t at = starts[i];
    if (at >= text.size() || is_digit(text[at]) || ends_line(text, at)) {
      continue;
    }
    report(fc, finding::code, severity::warning, at, [&] {
      std::string out = "column " + std::to_string(at + 1) +
                        " should hold a digit, the " + field_name(f) +
                        ", not " + quoted(text.substr(at, 1)) + ": ";
      if (i >= fields.count) {
        return out + "the map reads nothing more of the line";
      }
      return out + "the map reads a number from columns " +
             std::to_string(fields.spans[i].start + 1) + " to " +
             std::to_string(fields.spans[i].end) +
             ", and the fields after it out of their places";
    });
    return;
  }
}

// The first system of each hex with column and row from 1 to 99.
struct hex_owner {
  std::size_t line;  // 0: none yet
  std::array<char, 19> name;
};
constexpr int hex_side = 100;
std::array<hex_owner, std::size_t{hex_side} * hex_side> owners;

}  // namespace

void clear_hexes() {
  owners.fill({});
}

void check_hex(file_check &fc, const line_fields &fields,
               const system_record &r) {
  if (r.column < 1 || r.row < 1 || r.column >= hex_side || r.row >= hex_side) {
    return;
  }
  const std::size_t at =
      fields.spans[conversion_of(fields.format, column)].start;
  hex_owner &owner = owners[static_cast<std::size_t>(r.column) * hex_side +
                            static_cast<std::size_t>(r.row)];
  if (owner.line == 0) {
    owner = {fc.line, r.name};
  } else if (report(fc, finding::same_hex, severity::warning, at, [&] {
               return "hex " + hex_text(r.column, r.row) + " already holds " +
                      quoted(owner.name.data()) + ", from line " +
                      std::to_string(owner.line) +
                      ": the map draws this system, " + quoted(r.name.data()) +
                      ", over it";
             })) {
    report_note(fc, owner.line, 0,
                quoted(owner.name.data()) + " is the first system in hex " +
                    hex_text(r.column, r.row));
  }
  if (r.column > 32 || r.row > 40) {
    report(fc, finding::beyond_sector, severity::note, at, [&] {
      return "hex " + hex_text(r.column, r.row) +
             " lies beyond the first 32 x 40 hexes: the text map draws it in "
             "its hex " +
             hex_text((r.column - 1) % 8 + 1, (r.row - 1) % 10 + 1) +
             ", and the atlas gives its subsector a page with no letter";
    });
  }
}

void check_system_line(file_check &fc, std::string_view text) {
  if (text.find_first_not_of(" \r\n") == std::string_view::npos) {
    report(fc, finding::blank_line, severity::warning, 0, [] {
      return "the line holds only white space: the map reads it as a system "
             "line, a system at hex 0000 with no name, drawn nowhere (only "
             "an empty line is skipped)";
    });
    return;
  }
  line_fields fields;
  const system_record r = *line2system(text, fields);
  // A tab puts every field after it out of place; what else the line
  // holds would only follow from that.
  if (const std::size_t tab = text.find('\t'); tab != std::string_view::npos) {
    report(fc, finding::tab, severity::warning, tab, [] {
      return "tab: the map counts it as one character like any other, not "
             "as blanks to a tab stop, so the fields after it are out of "
             "place; write blanks instead";
    });
    check_hex(fc, fields, r);
    return;
  }
  bool misplaced = check_hex_fields(fc, text, fields, r);
  check_carriage_returns(fc, text, fields, check_line_end(fc, text, fields));
  const bool cut = check_utf8(fc, text, fields);
  if (!misplaced && !cut) {
    misplaced = check_separators(fc, text, fields);
  }
  // The codes of a line whose fields are out of place are other fields'
  // characters.
  if (!misplaced) {
    check_codes(fc, text, fields);
  }
  check_hex(fc, fields, r);
}
