#include "check_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "characters.h"
#include "check_codes.h"
#include "utf8.h"

namespace {

using enum record_field;

// The texts of several characters that the map keeps as it finds them.
bool is_text_field(record_field f) {
  return f == name || f == profile || f == remarks || f == pair_code;
}

void check_fields(file_check &fc, std::string_view text,
                  const line_reading &line);

}  // namespace

bool reads_cleanly(std::string_view text, int format) {
  if (!could_fit(format, [&](std::size_t i) {
        return i < text.size() ? text[i] : '\n';
      })) {
    return false;
  }
  const line_reading line = read_line(text, format);
  if (!not_as_meant(text, line).empty()) {
    return false;
  }
  // The checks' findings of a trial go into a list of its own.
  std::vector<severity> found;
  file_check trial{};
  trial.trial = &found;
  trial.version = format;
  check_fields(trial, text, line);
  return std::none_of(found.begin(), found.end(),
                      [](severity s) { return s != severity::note; });
}

namespace {

// A tab, where it says something of its own: in a separator, where the
// map skips it as the blank, or in a text field.  In a number or a code
// the checks of those fields speak of it.
void check_tab(file_check &fc, std::string_view text,
               const line_reading &line) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) {
    return;
  }
  const std::string what =
      "tab: the map counts it as one character like any other, not as "
      "blanks to a tab stop";
  const auto i = conversion_at(line.spans, tab);
  if (!i) {
    report(fc, finding::tab, severity::note, tab, [&] {
      return what + "; it stands after the last field that the map reads";
    });
    return;
  }
  const record_field f = conversion(line.format, *i).field;
  if (f == separator) {
    report(fc, finding::tab, severity::note, tab, [&] {
      return what +
             "; here it stands where a blank belongs, and the map skips it "
             "as it would the blank, though an editor shows it wider; write "
             "a blank instead";
    });
  } else if (is_text_field(f)) {
    report(fc, finding::tab, severity::warning, tab, [&] {
      return what + ", and keeps it as a character of the " + field_name(f) +
             "; write blanks instead";
    });
  }
}

// The column and row fields; true when one of them has a finding.
bool check_hex_fields(file_check &fc, std::string_view text,
                      const line_reading &line) {
  const int format = line.format;
  const std::size_t ci = conversion_of(format, column);
  const std::size_t ri = conversion_of(format, row);
  const auto raw_of = [&](std::size_t i) {
    const std::size_t at = conversion_start(format, i);
    return text.substr(std::min(at, text.size()), 2);
  };
  if (two_digits(raw_of(ci)) && two_digits(raw_of(ri))) {
    for (const std::size_t i : {ci, ri}) {
      const record_field f = conversion(format, i).field;
      if ((f == column ? line.record.column : line.record.row) == 0) {
        report(fc, finding::hex_field, severity::warning,
               conversion_start(format, i), [&] {
                 return field_name(f) +
                        " 00 lies on no map: neither map draws this system";
               });
        return true;
      }
    }
    return false;
  }
  const std::size_t i = two_digits(raw_of(ci)) ? ri : ci;
  const record_field f = conversion(format, i).field;
  const std::size_t at = conversion_start(format, i);
  const field_spans &spans = line.spans;
  report(fc, finding::hex_field, severity::warning, at, [&] {
    std::string out;
    out += "the ";
    out += field_name(f);
    out += " field ";
    out += quoted(raw_of(i));
    out += " is not two digits: ";
    if (i >= spans.count) {
      out +=
          "the map finds no number there and reads nothing more of the "
          "line; it gives a system at hex ";
      out += hex_text(line.record.column, line.record.row);
      out += ", drawn nowhere";
      if (reads_cleanly(text, 3 - format)) {
        const std::string other = std::to_string(3 - format);
        out += "; the line reads well as format " + other;
        out += ": is a '#Version: " + other;
        out += "' missing or misspelt above?";
      }
      return out;
    }
    out += "the map reads " + field_name(f) + ' ' +
           std::to_string(f == column ? line.record.column : line.record.row);
    if (f == column && ri >= spans.count) {
      return out + ", finds no row after it and reads nothing more of the line";
    }
    const std::size_t row_start = conversion_start(format, ri);
    if (f == column &&
        (spans.spans[ri].start != row_start ||
         spans.spans[ri].end != row_start + 2 || !two_digits(raw_of(ri)))) {
      out += " and row " + std::to_string(line.record.row);
    }
    // Where the fields after the hex begin, against their place.
    const auto off = static_cast<long>(spans.spans[ri].end) -
                     static_cast<long>(row_start + 2);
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

// The fields other than the name in which two readings of a line differ,
// as "the profile, the base and the zone".
std::string misread_fields(const system_record &read,
                           const system_record &meant) {
  struct part {
    const char *what;
    bool same;
  };
  const std::array<part, 10> parts = {{
      {"the column", read.column == meant.column},
      {"the row", read.row == meant.row},
      {"the profile", read.profile == meant.profile},
      {"the base", read.base == meant.base},
      {"the remarks", read.remarks == meant.remarks},
      {"the first of the three digits", read.lead_digit == meant.lead_digit},
      {"the P count", read.p_count == meant.p_count},
      {"the gas giants", read.gas_giants == meant.gas_giants},
      {"the pair code", read.pair_code == meant.pair_code},
      {"the zone", read.zone == meant.zone},
  }};
  std::vector<const char *> wrong;
  for (const part &p : parts) {
    if (!p.same) {
      wrong.push_back(p.what);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < wrong.size(); ++i) {
    out += i == 0 ? "" : i + 1 == wrong.size() ? " and " : ", ";
    out += wrong[i];
  }
  return out;
}

// A name that runs on past its 18 bytes: the separator after the name
// field holds the rest of a word.  True when it has a finding.
bool check_long_name(file_check &fc, std::string_view text,
                     const line_reading &line) {
  const int format = line.format;
  const std::size_t ni = conversion_of(format, name);
  if (ni + 1 >= line.spans.count) {
    return false;
  }
  const field_span field = line.spans.spans[ni];
  const std::size_t at = field.end;  // the separator after it
  const auto width = static_cast<std::size_t>(conversion(format, ni).width);
  if (field.end - field.start != width || text[at] == ' ' || text[at] == '\t' ||
      ends_line(text, at) || text[at - 1] == ' ') {
    return false;
  }
  // A character cut by the end of the field has a finding of its own.
  if (read_utf8(text.substr(field.start, width)).cut) {
    return false;
  }
  // How far the name runs: the fewest characters after the field that,
  // taken out, leave a line that reads well.  They end where a blank, the
  // true separator, follows.
  std::optional<std::size_t> extra;
  std::string moved;
  for (std::size_t k = 1; at + k < text.size() && k <= 40 && !extra; ++k) {
    if (text[at + k] != ' ' || !could_fit(format, [&](std::size_t i) {
          const std::size_t from = i < at ? i : i + k;
          return from < text.size() ? text[from] : '\n';
        })) {
      continue;
    }
    moved.assign(text.substr(0, at));
    moved += text.substr(at + k);
    if (reads_cleanly(moved, format)) {
      extra = k;
    }
  }
  const std::size_t rest = extra.value_or(
      std::min(text.find_first_of(" \t\r\n", at), text.size()) - at);
  const std::string_view whole =
      without_line_end(text.substr(field.start, at + rest - field.start));
  const std::string next = field_name(conversion(format, ni + 2).field);
  report(fc, finding::long_name, severity::warning, field.start, [&] {
    const utf8_reading utf8 = read_utf8(whole);
    std::string out;
    out += "the name is ";
    out += plural(whole.size(), "byte", "bytes");
    if (utf8.valid && utf8.extra > 0) {
      out += " (" +
             plural(whole.size() - utf8.extra, "character", "characters") + ")";
    }
    out += "; its field holds " + std::to_string(width) +
           ", so the map reads " +
           quoted(std::string_view(line.record.name.data())) + " and takes ";
    const std::string_view tail = text.substr(at, rest);
    if (tail.size() == 1) {
      out += "the " + quoted(tail) + " as the blank between the name and the " +
             std::string(next);
    } else {
      out += quoted(tail) + " as the blank after the name and the start of " +
             "the " + std::string(next);
    }
    if (!extra) {
      return out;
    }
    // What the map would read, had the name been cut to its field.
    const std::string wrong =
        misread_fields(line.record, read_line(moved, format).record);
    out += "; the fields after it stand " +
           plural(*extra, "column", "columns") + " right of their places, ";
    return out + (wrong.empty() ? "but the map reads them right all the same"
                                : "and the map misreads " + wrong);
  });
  return true;
}

// The first separator that is not blank, with the shift that would
// mend the line, where one would.  True when there is one.
bool check_separators(file_check &fc, std::string_view text,
                      const line_reading &line) {
  for (std::size_t i = 0; i < line.spans.count; ++i) {
    const std::size_t at = line.spans.spans[i].start;
    // A tab has a finding of its own.
    if (conversion(line.format, i).field != separator || text[at] == ' ' ||
        text[at] == '\t' || ends_line(text, at)) {
      continue;
    }
    report(fc, finding::separator, severity::warning, at, [&] {
      std::string out;
      out += "column ";
      out += std::to_string(at + 1);
      out += " should be blank, between the ";
      out += field_name(conversion(line.format, i - 1).field);
      out += " and the ";
      out += field_name(conversion(line.format, i + 1).field);
      out += ": the map skips the ";
      out += quoted(text.substr(at, 1));
      out += " there";
      if (const auto moved = find_shift(text, line.format)) {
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
                                          const line_reading &line) {
  if (text.empty() || text.back() != '\n') {
    return std::nullopt;
  }
  const std::size_t at = text.size() - 1;
  const auto i = conversion_at(line.spans, at);
  if (!i || !is_text_field(conversion(line.format, *i).field)) {
    return std::nullopt;
  }
  const record_field f = conversion(line.format, *i).field;
  const field_span span = line.spans.spans[*i];
  const auto where = [&] {
    const auto width =
        static_cast<std::size_t>(conversion(line.format, *i).width);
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
                            const line_reading &line,
                            std::optional<std::size_t> newline_field) {
  for (std::size_t at = text.find('\r'); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    const auto i = conversion_at(line.spans, at);
    if (i && is_text_field(conversion(line.format, *i).field) &&
        i != newline_field) {
      const record_field f = conversion(line.format, *i).field;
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
                const line_reading &line) {
  if (std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
      })) {
    return false;
  }
  for (std::size_t i = 0; i < line.spans.count; ++i) {
    const record_field f = conversion(line.format, i).field;
    if (!is_text_field(f)) {
      continue;
    }
    const field_span span = line.spans.spans[i];
    const utf8_reading reading =
        read_utf8(text.substr(span.start, span.end - span.start));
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

// A line whose fields are separated by tabs, as a spreadsheet writes
// them: the map reads each field from its columns all the same, so a text
// field takes in tabs and the fields after them.  True when it is one.
bool check_tab_separated(file_check &fc, std::string_view text,
                         const line_reading &line) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos ||
      text.find('\t', tab + 1) == std::string_view::npos) {
    return false;
  }
  const std::size_t ni = conversion_of(line.format, name);
  report(fc, finding::tab_separated, severity::warning, tab, [&] {
    std::string out =
        "the fields are separated by tabs, not by blanks in their columns: "
        "the map reads each field from its columns all the same";
    if (ni < line.spans.count) {
      out += ", so the name is " +
             quoted(without_line_end(line.record.name.data())) +
             ", tabs and later fields in it, and the text map prints them "
             "into its page";
    }
    return out + "; write each field in its columns, with blanks";
  });
  return true;
}

// The findings of a system line's fields, in their order of precedence:
// a field out of place makes the findings after it only follow from it.
void check_fields(file_check &fc, std::string_view text,
                  const line_reading &line) {
  if (check_tab_separated(fc, text, line)) {
    return;  // every other finding would only follow from it
  }
  check_tab(fc, text, line);
  // In format 2 the name comes first and a long one moves the hex.
  bool misplaced = line.format == 2 && check_long_name(fc, text, line);
  misplaced = misplaced || check_hex_fields(fc, text, line);
  misplaced =
      misplaced || (line.format == 1 && check_long_name(fc, text, line));
  check_carriage_returns(fc, text, line, check_line_end(fc, text, line));
  const bool cut = check_utf8(fc, text, line);
  if (!misplaced && !cut) {
    misplaced = check_separators(fc, text, line);
  }
  // The codes of a line whose fields are out of place are other fields'
  // characters.
  if (!misplaced) {
    check_codes(fc, text, line);
  }
}

}  // namespace

void check_system_line(file_check &fc, std::string_view text) {
  if (text.find_first_not_of(" \r\n") == std::string_view::npos) {
    report(fc, finding::blank_line, severity::warning, 0, [] {
      return "the line holds only white space: the map reads it as a system "
             "line, a system at hex 0000 with no name, drawn nowhere (only "
             "an empty line is skipped)";
    });
    return;
  }
  const line_reading line = read_line(text, fc.version);
  check_fields(fc, text, line);
  check_hex(fc, line);
}
