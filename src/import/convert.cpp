#include "convert.h"

#include <algorithm>
#include <array>

#include "check_report.h"
#include "utf8.h"

namespace {

// Collects the findings of one row.
struct row_findings {
  std::vector<import_finding> &list;

  void add(import_level level, std::string_view field, std::string text) {
    list.push_back({level, field, std::move(text)});
  }
};

std::string in_quotes(std::string_view text) {
  return quoted(text);
}

template <std::size_t N>
void set_text(std::array<char, N> &field, std::string_view text) {
  field.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The hex: four digits, column and row from 01.  False for an error.
bool convert_hex(std::string_view hex, system_record &r, row_findings &out) {
  if (hex.size() != 4 || !std::all_of(hex.begin(), hex.end(), is_digit)) {
    out.add(import_level::error, "hex",
            "the hex " + in_quotes(hex) +
                " is not four digits: the maps cannot place the system");
    return false;
  }
  r.column = (hex[0] - '0') * 10 + (hex[1] - '0');
  r.row = (hex[2] - '0') * 10 + (hex[3] - '0');
  if (r.column == 0 || r.row == 0) {
    out.add(import_level::error, "hex",
            "the hex " + in_quotes(hex) +
                " has column or row 00, which no map draws");
    return false;
  }
  return true;
}

// The longest beginning of a UTF-8 text of at most n bytes that ends at
// a character's boundary.
std::size_t cut_at_character(std::string_view text, std::size_t n) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = std::max<std::size_t>(
        utf8_length(static_cast<unsigned char>(text[at])), 1);
    if (at + length > n) {
      break;
    }
    at += length;
  }
  return at;
}

void name_into(std::string_view given, system_record &r, row_findings &out) {
  std::string name(given == "." || given == "-" ? "" : given);
  bool controls = false;
  for (char &c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) {
      c = '?';
      controls = true;
    }
  }
  if (controls) {
    out.add(import_level::note, "name",
            "control characters in the name are written as '?'");
  }
  if (name.starts_with('#')) {
    std::string blank_first(1, ' ');
    blank_first += name;
    name = std::move(blank_first);
    out.add(import_level::warning, "name",
            "the name " + in_quotes(given) +
                " begins with '#', which would make its line a comment: a "
                "blank is put before it");
  }
  constexpr std::size_t width = 18;
  if (name.size() > width) {
    std::string cut = name.substr(0, cut_at_character(name, width));
    while (cut.ends_with(' ')) {
      cut.pop_back();
    }
    out.add(import_level::warning, "name",
            "the name " + in_quotes(name) + " is " +
                std::to_string(name.size()) +
                " bytes, more than its 18: it "
                "is cut to " +
                in_quotes(cut));
    name = cut;
  }
  set_text(r.name, name);
}

void convert_profile(std::string_view given, system_record &r,
                     row_findings &out) {
  constexpr std::size_t width = 9;
  std::string profile(given);
  bool odd = false;
  for (char &c : profile) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32 || b >= 127) {
      c = '?';
      odd = true;
    }
  }
  if (odd) {
    out.add(import_level::note, "profile",
            "blanks, control characters and characters beyond ASCII in the "
            "profile are written as '?'");
  }
  if (profile.size() != width) {
    out.add(import_level::warning, "profile",
            "the profile " + in_quotes(given) + " is " +
                std::to_string(profile.size()) + " characters, not 9: it is " +
                (profile.size() > width ? "cut" : "filled with '?'"));
    profile.resize(width, '?');
  }
  set_text(r.profile, profile);
}

// The one base code of a row's base letters.
void convert_bases(std::string_view given, bool old_layout, system_record &r,
                   row_findings &out) {
  bool naval = false;
  bool scout = false;
  bool way = false;
  bool depot = false;
  for (const char c : given) {
    naval = naval || c == 'N' || c == 'K' || c == 'A' || c == 'B' ||
            (old_layout && c == '2');
    scout = scout || c == 'S' || c == 'A' || (old_layout && c == '2');
    way = way || c == 'W' || c == 'B';
    depot = depot || c == 'D';
  }
  char code = ' ';
  if (naval && scout) {
    code = 'A';
  } else if (naval && way) {
    code = 'B';
  } else if (naval) {
    code = 'N';
  } else if (scout) {
    code = 'S';
  } else if (way) {
    code = 'W';
  } else if (depot) {
    code = 'D';
  }
  r.base = code;
  // What the code drops of what the maps would show.
  std::string lost;
  if (depot && code != 'D') {
    lost += "the naval depot";
  }
  if (way && code != 'W' && code != 'B') {
    lost += std::string(lost.empty() ? "" : " and ") + "the way station";
  }
  if (!lost.empty()) {
    out.add(import_level::note, "bases",
            "the bases " + in_quotes(given) + " become '" +
                std::string(1, code) + "', which does not show " + lost +
                ": the maps show one base code");
  }
}

// A remark code's kind, as the maps would read it.
enum class code_kind : std::uint8_t { plain, owner, high, capital, misread };

bool holds(std::string_view code, std::string_view part) {
  return code.find(part) != std::string_view::npos;
}

code_kind kind_of(std::string_view code) {
  if (code == "Hi") {
    return code_kind::high;
  }
  if (code == "Cp" || code == "Cs" || code == "Cx") {
    return code_kind::capital;
  }
  for (std::string_view part : {"Ca", "CA", "Cx", "CX", "Hi", "HI"}) {
    if (holds(code, part)) {
      return code_kind::misread;
    }
  }
  const char first = code.empty() ? ' ' : code.front();
  return first == '(' || first == '[' || first == '{' || code.starts_with("O:")
             ? code_kind::owner
             : code_kind::plain;
}

// The codes of a remarks cell: split at blanks, except inside brackets.
std::vector<std::string_view> split_codes(std::string_view text) {
  std::vector<std::string_view> codes;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = at;
    int depth = 0;
    while (end < text.size() && (depth > 0 || text[end] != ' ')) {
      const char c = text[end];
      depth += c == '(' || c == '[' || c == '{' ? 1 : 0;
      depth -= (c == ')' || c == ']' || c == '}') && depth > 0 ? 1 : 0;
      ++end;
    }
    codes.push_back(text.substr(at, end - at));
    at = end;
  }
  return codes;
}

// Adds a code to remarks, after a blank.
void append_code(std::string &remarks, std::string_view code) {
  if (!remarks.empty()) {
    remarks += ' ';
  }
  remarks.append(code);
}

void convert_remarks(std::string_view cell, system_record &r,
                     row_findings &out) {
  constexpr std::size_t width = 15;
  // Control characters would be characters of the remarks to the maps.
  std::string clean(cell);
  for (char &c : clean) {
    const auto b = static_cast<unsigned char>(c);
    c = b < 32 || b == 127 ? ' ' : c;
  }
  const std::string_view given = clean;
  bool high = false;
  std::string capital;
  std::vector<std::string_view> others;
  for (const std::string_view code : split_codes(given)) {
    switch (kind_of(code)) {
      case code_kind::high:
        high = true;
        break;
      case code_kind::capital:
        // Cx, a sector capital or more, before Ca, a subsector capital.
        capital = code == "Cp" && capital != "Cx" ? "Ca" : "Cx";
        break;
      case code_kind::misread:
        out.add(import_level::note, "remarks",
                "the remark " + in_quotes(code) +
                    " is dropped: the maps would read a capital or 'Hi' in "
                    "it");
        break;
      case code_kind::plain:
      case code_kind::owner:
        others.push_back(code);
        break;
    }
  }
  // Hi first, for the name; then the capital, for the labels.
  std::string kept = high ? "Hi" : "";
  if (!capital.empty()) {
    append_code(kept, capital);
  }
  const auto fits = [&](const std::string &text, std::string_view code) {
    return text.size() + (text.empty() ? 0 : 1) + code.size() <= width;
  };
  // Plain codes go in while they fit; owner and bracketed codes after
  // them, so that they are the first to go.
  std::vector<bool> taken(others.size(), false);
  std::string trial = kept;
  for (const code_kind pass : {code_kind::plain, code_kind::owner}) {
    for (std::size_t i = 0; i < others.size(); ++i) {
      if (kind_of(others[i]) == pass && fits(trial, others[i])) {
        append_code(trial, others[i]);
        taken[i] = true;
      }
    }
  }
  std::string dropped;
  for (std::size_t i = 0; i < others.size(); ++i) {
    if (taken[i]) {
      append_code(kept, others[i]);
    } else {
      append_code(dropped, others[i]);
    }
  }
  if (!dropped.empty()) {
    out.add(import_level::warning, "remarks",
            "the remarks hold more than 15 bytes: " + in_quotes(dropped) +
                " dropped, " + in_quotes(kept) + " kept");
  }
  set_text(r.remarks, kept);
}

void convert_zone(std::string_view given, system_record &r, row_findings &out) {
  r.zone = ' ';
  if (given.empty() || given == "-") {
    return;
  }
  if (given == "A" || given == "U") {
    r.zone = 'A';
  } else if (given == "R" || given == "F") {
    r.zone = 'R';
  } else {
    out.add(import_level::note, "zone",
            "the zone " + in_quotes(given) +
                " means nothing to the maps: no zone is drawn");
  }
}

void convert_pbg(std::string_view given, system_record &r, row_findings &out) {
  std::array<std::int32_t, 3> digits{};
  bool high = false;
  bool odd = false;
  for (std::size_t i = 0; i < digits.size() && i < given.size(); ++i) {
    const char c = given[i];
    if (is_digit(c)) {
      digits[i] = c - '0';
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      digits[i] = 9;
      high = true;
    } else if (c != '?') {
      odd = true;
    }
  }
  if (high) {
    out.add(import_level::note, "pbg",
            "the digits " + in_quotes(given) +
                " hold a letter, written as 9: the maps read one digit");
  }
  if (odd) {
    out.add(import_level::note, "pbg",
            "the digits " + in_quotes(given) +
                " hold a character that is no digit, written as 0");
  }
  if (given.size() != 3) {
    out.add(import_level::note, "pbg",
            "the digits " + in_quotes(given) +
                " are not three: what is missing is written as 0");
  }
  r.lead_digit = digits[0];
  r.p_count = digits[1];
  r.gas_giants = digits[2];
}

void convert_allegiance(std::string_view given, system_record &r) {
  r.pair_code = {' ', ' ', '\0'};
  if (given == "--") {
    return;
  }
  for (std::size_t i = 0; i < 2 && i < given.size(); ++i) {
    const auto b = static_cast<unsigned char>(given[i]);
    r.pair_code[i] = b > 32 && b < 127 ? given[i] : '?';
  }
}

}  // namespace

converted_row convert_row(const published_row &row, bool old_layout) {
  converted_row converted;
  row_findings out{converted.findings};
  system_record r{};
  if (!convert_hex(row.hex, r, out)) {
    return converted;
  }
  name_into(row.name, r, out);
  convert_profile(row.profile, r, out);
  convert_bases(row.bases, old_layout, r, out);
  convert_remarks(row.remarks, r, out);
  convert_zone(row.zone, r, out);
  convert_pbg(row.pbg, r, out);
  convert_allegiance(row.allegiance, r);
  converted.record = r;
  return converted;
}

void convert_name(std::string_view name, system_record &r,
                  std::vector<import_finding> &findings) {
  row_findings out{findings};
  name_into(name, r, out);
}

std::string latin1_to_utf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}
