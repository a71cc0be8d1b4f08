#include "convert.h"

#include <algorithm>
#include <array>
#include <span>

#include "characters.h"
#include "utf8.h"

namespace {

template <std::size_t N>
void set_text(std::array<char, N> &field, std::string_view text) {
  field.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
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

// The zone code that the maps read as a zone: a blank for none.
constexpr char zone_code(zone_kind kind) {
  if (kind == zone_kind::none) {
    return ' ';
  }
  for (int c = '!'; c <= '~'; ++c) {
    if (zone_of(static_cast<char>(c)) == kind) {
      return static_cast<char>(c);
    }
  }
  return ' ';
}

constexpr std::array<char, 3> zone_codes = {zone_code(zone_kind::none),
                                            zone_code(zone_kind::amber),
                                            zone_code(zone_kind::red)};

// What a row's data means for what the maps draw.
enum class capital_kind : std::uint8_t { none, subsector, sector };

struct row_meaning {
  bool high_population = false;
  capital_kind capital = capital_kind::none;
  bases_read bases;
  zone_kind zone = zone_kind::none;
  bool gas_giant = false;
  char starport = '?';
  world_kind world = world_kind::liquid;
};

// A population digit of 9 or more, in extended hex.
bool is_high_population(char digit) {
  return digit == '9' || (digit >= 'A' && digit <= 'Z');
}

// The world kind that a profile says: an asteroid belt for size 0, else a
// desert for hydrographics 0.
world_kind world_said(std::string_view profile) {
  if (profile.size() > 1 && profile[1] == '0') {
    return world_kind::asteroids;
  }
  return profile.size() > 3 && profile[3] == '0' ? world_kind::desert
                                                 : world_kind::liquid;
}

void convert_profile(std::string_view given, system_record &r,
                     const published_row &row, std::size_t line,
                     file_tally &t) {
  constexpr std::size_t width = field_width(record_field::profile);
  std::array<char, width> profile;
  profile.fill('?');
  bool odd = false;
  for (std::size_t i = 0; i < std::min(given.size(), width); ++i) {
    odd = odd || !is_graphic(given[i]);
    profile[i] = is_graphic(given[i]) ? given[i] : '?';
  }
  const std::size_t column = row.column(row_field::profile);
  if (odd) {
    tally(t, file_fact::profile_chars, line, column, given);
  }
  if (given.size() != width) {
    tally(t, file_fact::odd_profile, line, column, given);
  }
  set_text(r.profile, std::string_view(profile.data(), width));
}

// The remark codes of a cell: split at blanks (and control characters),
// except inside brackets.  The list is reused from row to row.
void split_codes(std::string_view text, std::vector<std::string_view> &codes) {
  codes.clear();
  const auto gap = [](char c) { return c == ' ' || is_control(c); };
  for (std::size_t at = 0; at < text.size();) {
    if (gap(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    for (int depth = 0; end < text.size(); ++end) {
      const char c = text[end];
      if (depth == 0 && gap(c)) {
        break;
      }
      if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
        --depth;
      }
    }
    codes.emplace_back(text.data() + at, end - at);
    at = end;
  }
}

bool is_owner_code(std::string_view code) {
  const char first = code.front();
  return first == '(' || first == '[' || first == '{' || code.starts_with("O:");
}

// How the maps read a record's remarks and name: in capitals or not, the
// text map's capital label, the PostScript map's capital name.
struct remark_reading {
  bool emphasised;
  std::string_view label;
  bool capital;
};

remark_reading reading_of(const system_record &r) {
  return {name_is_emphasised(r), ascii_capital_label(r.remarks),
          ps_is_capital(r.remarks)};
}

// Whether the maps read a row as it means: the name in capitals or not,
// a capital's label and name or neither.  Which label a capital gets
// follows from its code, written first.
bool reads_as_meant(const remark_reading &read, const row_meaning &m) {
  const bool capital = m.capital != capital_kind::none;
  return read.emphasised == m.high_population && read.capital == capital &&
         read.label.empty() != capital;
}

// The remarks being written: the record's field and its length.
struct remarks_builder {
  system_record &r;
  std::size_t size = 0;

  bool room_for(std::string_view code) const {
    return size + (size == 0 ? 0 : 1) + code.size() < r.remarks.size();
  }
  // A code in brackets may hold control characters, which the maps
  // would keep as characters of the remarks: they are written as blanks.
  void append(std::string_view code) {
    if (size > 0) {
      r.remarks[size++] = ' ';
    }
    for (const char c : code) {
      r.remarks[size++] = is_control(c) ? ' ' : c;
    }
  }
  void cut_to(std::size_t n) {
    std::fill(r.remarks.begin() + n, r.remarks.end(), '\0');
    size = n;
  }
};

// The remarks: Hi first where the world is of high population, then the
// capital's code; then the other codes, those of owners and in brackets
// last, while they fit and leave the maps' reading as it is.
// Returns how the maps read the remarks written.
remark_reading convert_remarks(std::span<const std::string_view> codes,
                               const row_meaning &meaning, system_record &r,
                               const published_row &row, std::size_t line,
                               file_tally &t) {
  r.remarks.fill('\0');
  remarks_builder out{r};
  if (meaning.high_population) {
    out.append("Hi");
  }
  if (meaning.capital != capital_kind::none) {
    out.append(meaning.capital == capital_kind::sector ? "Cx" : "Ca");
  }
  const std::size_t column = row.column(row_field::remarks);
  const std::size_t prefix = out.size;
  // The codes in their order while they fit; then, if the maps read the
  // remarks otherwise than the row means, again with each code tried alone,
  // those that change the reading left out.
  bool cut = false;
  bool misread = false;
  const auto append_codes = [&](bool each) {
    cut = false;
    for (const bool owners : {false, true}) {
      for (const std::string_view code : codes) {
        if (is_owner_code(code) != owners || code == "Hi" || code == "Cp" ||
            code == "Cs" || code == "Cx") {
          continue;
        }
        if (!out.room_for(code)) {
          cut = true;
          continue;
        }
        const std::size_t before = out.size;
        out.append(code);
        if (each && !reads_as_meant(reading_of(r), meaning)) {
          out.cut_to(before);
          if (!misread) {
            tally(t, file_fact::misread_remark, line, column, code);
          }
          misread = true;
        }
      }
    }
  };
  append_codes(false);
  remark_reading read = reading_of(r);
  if (!reads_as_meant(read, meaning)) {
    out.cut_to(prefix);
    append_codes(true);
    read = reading_of(r);
  }
  // A bracket left open may end in what was a control character.
  rem_trail_sp(r.remarks.data());
  if (cut) {
    tally(t, file_fact::long_remarks, line, column, row[row_field::remarks]);
  }
  return read;
}

void convert_pbg(std::string_view given, system_record &r,
                 const published_row &row, std::size_t line, file_tally &t) {
  std::array<std::int32_t, 3> digits{};
  const std::size_t column = row.column(row_field::pbg);
  bool unknown = false;
  bool high = false;
  for (std::size_t i = 0; i < digits.size() && i < given.size(); ++i) {
    const char c = given[i];
    if (is_digit(c)) {
      digits[i] = c - '0';
    } else if (c >= 'A' && c <= 'Z' && c != 'X') {
      digits[i] = 9;  // a count of 10 or more, in extended hex
      high = true;
    } else {
      unknown = true;  // X, ? or anything else: not known, so none
    }
  }
  if (unknown) {
    tally(t, file_fact::unknown_digit, line, column, given);
  }
  if (high) {
    tally(t, file_fact::high_digit, line, column, given);
  }
  // No digits at all is a row, or a layout, that gives none.
  if (!given.empty() && given.size() < digits.size()) {
    tally(t, file_fact::short_digits, line, column, given);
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
    r.pair_code[i] = is_graphic(given[i]) ? given[i] : '?';
  }
}

// The kinds of base a row's letters name; each letter that names a kind
// no map marks is counted for the file.
// The bases of a row; each letter that names a kind no map marks is
// counted for the file, once a row.
bases_read tallied_bases(std::string_view given, base_spelling spelling,
                         const published_row &row, std::size_t line,
                         file_tally &t) {
  bases_read read = read_bases(given, spelling);
  for (const char c : read.unmarked) {
    ++t.unmarked_rows[static_cast<unsigned char>(c)];
    tally(t, file_fact::unmarked_base, line, row.column(row_field::bases),
          given);
  }
  return read;
}

zone_kind read_zone(std::string_view given, const published_row &row,
                    std::size_t line, file_tally &t) {
  if (given.empty() || given == "-") {
    return zone_kind::none;
  }
  if (given == "A" || given == "U") {
    return zone_kind::amber;
  }
  if (given == "R" || given == "F") {
    return zone_kind::red;
  }
  tally(t, file_fact::unknown_zone, line, row.column(row_field::zone), given);
  return zone_kind::none;
}

row_meaning meaning_of(const published_row &row,
                       std::span<const std::string_view> codes,
                       base_spelling spelling, std::size_t line,
                       file_tally &t) {
  row_meaning m;
  const std::string_view profile = row[row_field::profile];
  for (const std::string_view code : codes) {
    m.high_population = m.high_population || code == "Hi";
    if (code == "Cs" || code == "Cx") {
      m.capital = capital_kind::sector;
    } else if (code == "Cp" && m.capital == capital_kind::none) {
      m.capital = capital_kind::subsector;
    }
  }
  if (!m.high_population && profile.size() > 4 &&
      is_high_population(profile[4])) {
    m.high_population = true;
    tally(t, file_fact::added_hi, line, row.column(row_field::remarks),
          profile);
  }
  m.bases = tallied_bases(row[row_field::bases], spelling, row, line, t);
  m.zone = read_zone(row[row_field::zone], row, line, t);
  const std::string_view pbg = row[row_field::pbg];
  m.gas_giant =
      pbg.size() > 2 && ((pbg[2] >= '1' && pbg[2] <= '9') ||
                         (pbg[2] >= 'A' && pbg[2] <= 'Z' && pbg[2] != 'X'));
  m.starport = !profile.empty() && is_graphic(profile[0]) ? profile[0] : '?';
  m.world = world_said(profile);
  return m;
}

// What the maps draw of a record, whose remarks they read so, against
// what its row means.
std::array<bool, otherwise_kinds> compare(const row_meaning &m,
                                          const system_record &r,
                                          const remark_reading &read) {
  return {
      marked_by(r.base) != m.bases.kinds,
      !reads_as_meant(read, m),
      zone_of(r.zone) != m.zone || has_gas_giant(r) != m.gas_giant ||
          starport_of(r) != m.starport || world_of(r) != m.world,
  };
}

// A row's published fields, whole, for the atlas; its bases in today's
// codes; its name as the maps show the record's, and the letters of the
// bases that they have no mark for.
system_data sector_system(const published_row &row, hex_place hex,
                          const bases_read &bases,
                          const system_record &record) {
  const std::string_view name = row[row_field::name];
  std::string label = name == "." || name == "-" ? "" : std::string(name);
  if (name_is_emphasised(record)) {
    capitalize(label.data());
  }
  const auto field = [&](row_field f) { return std::string(row[f]); };
  return {.hex = hex,
          .name = field(row_field::name),
          .profile = field(row_field::profile),
          .bases = bases.todays,
          .remarks = field(row_field::remarks),
          .zone = field(row_field::zone),
          .pbg = field(row_field::pbg),
          .allegiance = field(row_field::allegiance),
          .stars = field(row_field::stars),
          .importance = field(row_field::importance),
          .economy = field(row_field::economy),
          .culture = field(row_field::culture),
          .nobility = field(row_field::nobility),
          .worlds = field(row_field::worlds),
          .resources = field(row_field::resources),
          .label = label,
          .other_bases = unmarked_codes(bases.todays)};
}

// A difference in words, made only when it is shown.
std::string otherwise_words(shown_otherwise what, const published_row &row,
                            const row_meaning &m, const system_record &r) {
  switch (what) {
    case shown_otherwise::bases: {
      return "the bases " + quoted(row[row_field::bases]) + " are " +
             words_of(m.bases.kinds) +
             ", which no base code of the maps shows together: they show " +
             words_of(marked_by(r.base)) + " ('" + std::string(1, r.base) +
             "')";
    }
    case shown_otherwise::name:
      return "the maps will not show the name as the remarks " +
             quoted(row[row_field::remarks]) + " say";
    case shown_otherwise::marks:
      break;
  }
  return "the maps will not show the zone, gas giants or profile as the row "
         "says";
}

}  // namespace

row_field field_of(shown_otherwise what) {
  switch (what) {
    case shown_otherwise::bases:
      return row_field::bases;
    case shown_otherwise::name:
      return row_field::remarks;
    case shown_otherwise::marks:
      break;
  }
  return row_field::profile;
}

void tally(file_tally &t, file_fact fact, std::size_t line, std::size_t column,
           std::string_view example) {
  fact_count &c = t.facts[static_cast<std::size_t>(fact)];
  if (c.rows++ == 0) {
    c.line = line;
    c.column = column;
    c.example = example;
  }
}

std::optional<hex_place> read_hex(std::string_view hex) {
  const std::optional<hex_place> place = parse_hex(hex);
  if (!place || place->column == 0 || place->row == 0) {
    return std::nullopt;
  }
  return place;
}

void convert_name(std::string_view given, system_record &r, std::size_t line,
                  std::size_t column, file_tally &t) {
  constexpr std::size_t width = field_width(record_field::name);
  const std::string_view name = given == "." || given == "-" ? "" : given;
  // A '#' first would make the line a comment: a blank goes before it.
  const std::size_t lead = name.starts_with('#') ? 1 : 0;
  if (lead == 1) {
    tally(t, file_fact::hash_name, line, column, name);
  }
  const std::size_t kept = name.size() + lead <= width
                               ? name.size()
                               : cut_at_character(name, width - lead);
  if (kept < name.size()) {
    tally(t, file_fact::long_name, line, column, name);
  }
  std::string_view text = name.substr(0, kept);
  while (text.ends_with(' ')) {
    text.remove_suffix(1);
  }
  r.name.fill('\0');
  r.name[0] = ' ';
  bool controls = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    controls = controls || is_control(text[i]);
    r.name[lead + i] = is_control(text[i]) ? '?' : text[i];
  }
  if (lead + text.size() == 0) {
    r.name[0] = '\0';
  }
  if (controls) {
    tally(t, file_fact::name_controls, line, column, name);
  }
}

converted_row convert_row(const published_row &row, hex_place hex,
                          base_spelling spelling, std::size_t line,
                          file_tally &t, bool with_data) {
  converted_row converted{};
  system_record &r = converted.record;
  r.column = hex.column;
  r.row = hex.row;
  // The codes of the remarks, in a list kept from row to row.
  static std::vector<std::string_view> codes;
  split_codes(row[row_field::remarks], codes);
  const row_meaning meaning = meaning_of(row, codes, spelling, line, t);
  convert_name(row[row_field::name], r, line, row.column(row_field::name), t);
  convert_profile(row[row_field::profile], r, row, line, t);
  r.base = meaning.bases.code;
  const remark_reading read = convert_remarks(codes, meaning, r, row, line, t);
  r.zone = zone_codes[static_cast<std::size_t>(meaning.zone)];
  convert_pbg(row[row_field::pbg], r, row, line, t);
  convert_allegiance(row[row_field::allegiance], r);
  converted.otherwise = compare(meaning, r, read);
  for (std::size_t i = 0; i < otherwise_kinds; ++i) {
    if (converted.otherwise[i]) {
      converted.said[i] =
          otherwise_words(static_cast<shown_otherwise>(i), row, meaning, r);
    }
  }
  if (with_data) {
    converted.data = sector_system(row, hex, meaning.bases, r);
  }
  return converted;
}
