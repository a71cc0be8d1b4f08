#include "older_layout.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "characters.h"
#include "findings.h"
#include "line_format.h"
#include "utf8.h"

namespace {

std::size_t index_of(row_field f) {
  return static_cast<std::size_t>(f);
}

constexpr std::size_t profile_width = field_width(record_field::profile);

}  // namespace

namespace {

// A word of a row, [from, to) in bytes.
struct token {
  std::size_t from;
  std::size_t to;
  std::size_t size() const { return to - from; }
};

// The words of a row after its profile: as many as any row has, and the
// rest of a longer line in the last.
constexpr std::size_t tokens_max = 64;

struct row_tokens {
  std::array<token, tokens_max> at{};
  std::size_t count = 0;
};

row_tokens split_after(std::string_view line, std::size_t from) {
  row_tokens t;
  std::size_t i = from;
  while (t.count < tokens_max) {
    while (i < line.size() && is_blank(line[i])) {
      ++i;
    }
    if (i == line.size()) {
      break;
    }
    std::size_t end = i;
    while (end < line.size() && !is_blank(line[end])) {
      ++end;
    }
    t.at[t.count++] = {i, end};
    i = end;
  }
  if (t.count == tokens_max) {
    std::size_t end = line.size();
    while (end > 0 && is_blank(line[end - 1])) {
      --end;
    }
    t.at[tokens_max - 1].to = end;
  }
  return t;
}

// Three digits as the older layout writes them: a digit (or X or ?, not
// known), then digits or the letters of counts of ten or more.
bool is_group(std::string_view t) {
  const auto count = [](char c) {
    return is_digit(c) || c == '?' || (c >= 'A' && c <= 'Z');
  };
  return t.size() == 3 && (is_digit(t[0]) || t[0] == '?' || t[0] == 'X') &&
         count(t[1]) && count(t[2]);
}

// What can stand where a file's rows have their three digits: fewer
// digits, or a letter first, for a count of ten or more.
bool is_group_in_place(std::string_view t) {
  const auto count = [](char c) {
    return is_digit(c) || c == '?' || (c >= 'A' && c <= 'Z');
  };
  return !t.empty() &&
         (t.size() < 3
              ? std::all_of(t.begin(), t.end(), is_digit)
              : t.size() == 3 && std::all_of(t.begin(), t.end(), count));
}

// The letters that stand alone for a zone, and the dash for none.
bool is_zone_letter(std::string_view t) {
  return t.size() == 1 &&
         std::string_view("ARUF-").find(t[0]) != std::string_view::npos;
}

// The first token that can be a base: one character, one or two blanks
// after the profile.
bool is_base_at(const token &t, std::size_t profile_end) {
  return t.size() == 1 && t.from <= profile_end + 2;
}

std::size_t distance(std::size_t a, std::size_t b) {
  return a > b ? a - b : b - a;
}

// A word of the stars: a spectral type ("G2", "M0", "K7V"), a class of
// luminosity, or a kind of remnant.
bool is_star_word(std::string_view t) {
  constexpr std::array<std::string_view, 21> classes = {
      "Ia", "Iab", "Ib",  "II", "III", "IV", "V",  "VI", "VII", "D", "BD",
      "BH", "NS",  "PSR", "DA", "DB",  "DC", "DO", "DQ", "DX",  "DZ"};
  if (std::find(classes.begin(), classes.end(), t) != classes.end()) {
    return true;
  }
  if (t.size() < 2 ||
      std::string_view("OBAFGKMLTY").find(t[0]) == std::string_view::npos ||
      !is_digit(t[1])) {
    return false;
  }
  std::size_t at = 2;
  if (at + 1 < t.size() && t[at] == '.' && is_digit(t[at + 1])) {
    at += 2;
  }
  return std::all_of(t.begin() + static_cast<long>(at), t.end(), [](char c) {
    return c == 'I' || c == 'V' || c == 'a' || c == 'b';
  });
}

// Whether the words after token k end a row as the words after its
// three digits do: none, or an allegiance and then stars alone.
bool ends_as_digits(std::string_view line, const row_tokens &t, std::size_t k) {
  if (k + 1 == t.count) {
    return true;
  }
  const std::string_view allegiance =
      line.substr(t.at[k + 1].from, t.at[k + 1].size());
  if (allegiance.size() > 4 ||
      !std::all_of(allegiance.begin(), allegiance.end(), [](char c) {
        return is_digit(c) || c == '-' || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z');
      })) {
    return false;
  }
  for (std::size_t i = k + 2; i < t.count; ++i) {
    if (!is_star_word(line.substr(t.at[i].from, t.at[i].size()))) {
      return false;
    }
  }
  return true;
}

// The token of the three digits: of those that can be, and of those the
// ones that the allegiance and the stars alone follow, the nearest to
// where the rows before it had theirs.
std::optional<std::size_t> group_token(std::string_view line,
                                       const row_tokens &t, std::size_t first,
                                       std::size_t profile_end,
                                       std::size_t usual) {
  // Of those that end the row as the digits do, the nearest; else of all.
  std::optional<std::size_t> best;
  std::size_t best_off = 0;
  bool best_ends = false;
  for (std::size_t k = first; k < t.count; ++k) {
    const std::string_view word = line.substr(t.at[k].from, t.at[k].size());
    const std::size_t d = t.at[k].from - profile_end;
    if (!is_group(word) && !(is_group_in_place(word) && d == usual)) {
      continue;
    }
    const bool ends = ends_as_digits(line, t, k);
    if (!best || (ends && !best_ends) ||
        (ends == best_ends && distance(d, usual) < best_off)) {
      best = k;
      best_off = distance(d, usual);
      best_ends = ends;
    }
  }
  return best;
}

// Puts the text from token a to token b (inclusive) into a field.
void put_tokens(published_row &row, row_field f, std::string_view line,
                const row_tokens &t, std::size_t a, std::size_t b) {
  row.cells[index_of(f)] = line.substr(t.at[a].from, t.at[b].to - t.at[a].from);
  row.columns[index_of(f)] = t.at[a].from;
}

// The byte where character n of a UTF-8 line starts, or the line's size.
std::size_t byte_of(std::string_view line, std::size_t n) {
  std::size_t at = 0;
  for (; n > 0 && at < line.size(); --n) {
    const std::size_t len = utf8_length(static_cast<unsigned char>(line[at]));
    at += len == 0 || at + len > line.size() ? 1 : len;
  }
  return at;
}

// Whether a character of a line stands in a column of the key: in a
// field's, or past the start of the stars, which run to the line's end.
bool in_key(const old_key &key, std::size_t c) {
  for (std::size_t f = 0; f < row_fields; ++f) {
    const auto &span = key.columns[f];
    if (span && c >= span->from &&
        (c < span->to || f == index_of(row_field::stars))) {
      return true;
    }
  }
  return false;
}

// Reads a row by the key in force, where it fits the key: its hex and
// profile in the key's columns, and all its text in them, no tab among
// it (the key counts characters, and a tab is one that stands for
// several); false where it does not.
bool read_by_key(const old_key &key, std::string_view line,
                 published_row &row) {
  if (line.find('\t') != std::string_view::npos) {
    return false;
  }
  const auto bytes = [&](old_key::span s) {
    const std::size_t from = byte_of(line, s.from);
    return std::pair{from, byte_of(line, s.to) - from};
  };
  const auto [hex_at, hex_n] = bytes(*key.columns[index_of(row_field::hex)]);
  const auto [profile_at, profile_n] =
      bytes(*key.columns[index_of(row_field::profile)]);
  if (hex_n != 4 || !is_hex_at(line, hex_at) ||
      !is_profile(without_blanks(line.substr(profile_at, profile_n)))) {
    return false;
  }
  std::size_t c = 0;
  for (std::size_t at = 0; at < line.size(); ++c) {
    if (!is_blank(line[at]) && !in_key(key, c)) {
      return false;
    }
    const std::size_t len = utf8_length(static_cast<unsigned char>(line[at]));
    at += len == 0 || at + len > line.size() ? 1 : len;
  }
  for (std::size_t f = 0; f < row_fields; ++f) {
    if (!key.columns[f]) {
      row.columns[f] = line.size();
      continue;
    }
    auto [from, n] = bytes(*key.columns[f]);
    if (f == index_of(row_field::stars)) {
      n = line.size() - from;
    }
    const std::string_view text = without_blanks(line.substr(from, n));
    row.cells[f] = text;
    row.columns[f] = text.empty()
                         ? from
                         : static_cast<std::size_t>(text.data() - line.data());
  }
  return true;
}

// Whether token k is a lone zone letter.
bool is_zone_token(std::string_view line, const row_tokens &t, std::size_t k) {
  return t.at[k].size() == 1 && is_zone_letter(line.substr(t.at[k].from, 1));
}

// Reads the fields after the profile by the row's own words: the base
// first, then the remarks, up to a zone and the three digits, then the
// allegiance and the stars.
old_anchor read_by_anchors(old_places &places, std::string_view line,
                           std::size_t profile_end, published_row &row) {
  const row_tokens t = split_after(line, profile_end);
  std::size_t first = 0;  // the first token of the remarks
  if (t.count > 0 && is_base_at(t.at[0], profile_end)) {
    put_tokens(row, row_field::bases, line, t, 0, 0);
    first = 1;
  }
  old_anchor anchor = old_anchor::digits;
  std::size_t tail = t.count;  // the allegiance's token, then the stars'
  std::optional<std::size_t> zone;
  if (const auto g =
          group_token(line, t, first, profile_end, places.last_group)) {
    put_tokens(row, row_field::pbg, line, t, *g, *g);
    const std::size_t d = t.at[*g].from - profile_end;
    // A lone letter after the profile and before digits that stand
    // elsewhere than the file's: the base or the zone; read as the base.
    if (first == 1 && *g == 1 && d != places.group) {
      anchor = old_anchor::doubtful;
    } else if (t.at[*g].size() == 3) {
      places.last_group = d;
    }
    if (*g > first && is_zone_token(line, t, *g - 1)) {
      zone = *g - 1;
    }
    tail = *g + 1;
  } else {
    // No digits: the fields after the remarks stand where the rows
    // before it had them.
    anchor = old_anchor::doubtful;
    const std::size_t place = profile_end + places.last_group;
    tail = first;
    while (tail < t.count && t.at[tail].from < place) {
      ++tail;
    }
    // A zone stands a few columns before where the digits would.
    if (tail > first && is_zone_token(line, t, tail - 1) &&
        t.at[tail - 1].to + 4 >= place) {
      zone = tail - 1;
    }
  }
  const std::size_t remarks_end = zone                          ? *zone
                                  : row[row_field::pbg].empty() ? tail
                                                                : tail - 1;
  if (zone) {
    put_tokens(row, row_field::zone, line, t, *zone, *zone);
  }
  if (remarks_end > first) {
    put_tokens(row, row_field::remarks, line, t, first, remarks_end - 1);
  }
  if (tail < t.count) {
    put_tokens(row, row_field::allegiance, line, t, tail, tail);
  }
  if (tail + 1 < t.count) {
    put_tokens(row, row_field::stars, line, t, tail + 1, t.count - 1);
  }
  return anchor;
}

// The fields that a key names, by the first word of the name it gives
// ("Codes & Comments", "HexNbr", "Stellar Data"); a name of anything
// else (a starport, a "Naval/Scout base") is no field of the key.
struct key_spelling {
  std::string_view word;
  row_field field;
};
constexpr std::array<key_spelling, 24> key_spellings = {{
    {"name", row_field::name},
    {"hex", row_field::hex},
    {"hexnbr", row_field::hex},
    {"location", row_field::hex},
    {"uwp", row_field::profile},
    {"profile", row_field::profile},
    {"base", row_field::bases},
    {"bases", row_field::bases},
    {"codes", row_field::remarks},
    {"remarks", row_field::remarks},
    {"remark", row_field::remarks},
    {"trade", row_field::remarks},
    {"comments", row_field::remarks},
    {"zone", row_field::zone},
    {"travel", row_field::zone},
    {"pbg", row_field::pbg},
    {"allegiance", row_field::allegiance},
    {"alleg", row_field::allegiance},
    {"al", row_field::allegiance},
    {"polity", row_field::allegiance},
    {"stellar", row_field::stars},
    {"stars", row_field::stars},
    {"star", row_field::stars},
    {"stellardata", row_field::stars},
}};

std::optional<row_field> key_field(std::string_view name) {
  std::string word;
  for (const char c : name) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      break;
    }
    word += ascii_lower(c);
  }
  for (const key_spelling &s : key_spellings) {
    if (word == s.word) {
      return s.field;
    }
  }
  return std::nullopt;
}

// Whether a key can place rows: it names their hex and profile, and no
// two of its columns overlap.
bool is_sound(const old_key &key) {
  if (!key.places_rows()) {
    return false;
  }
  for (std::size_t a = 0; a < row_fields; ++a) {
    for (std::size_t b = a + 1; b < row_fields; ++b) {
      if (key.columns[a] && key.columns[b] &&
          key.columns[a]->from < key.columns[b]->to &&
          key.columns[b]->from < key.columns[a]->to) {
        return false;
      }
    }
  }
  return true;
}

// A number of one to three digits at the start of text, and what follows.
std::optional<std::size_t> take_number(std::string_view &text) {
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(
      text.data(), text.data() + std::min<std::size_t>(text.size(), 3), n);
  if (error != std::errc{} || end == text.data()) {
    return std::nullopt;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return n;
}

}  // namespace

old_places place_old_fields(std::span<const std::string_view> lines) {
  // Where the three digits stand after the profile's end, in most rows.
  std::map<std::size_t, std::size_t> distances;
  for (const std::string_view line : lines) {
    if (line.starts_with('#')) {
      continue;
    }
    const auto found = find_hex_profile(line, false);
    if (!found) {
      continue;
    }
    const std::size_t end = found->profile + profile_width;
    const row_tokens t = split_after(line, end);
    const std::size_t first = t.count > 0 && is_base_at(t.at[0], end) ? 1 : 0;
    // The digits that end the row as they do, else the first.
    std::optional<std::size_t> group;
    for (std::size_t k = first; k < t.count; ++k) {
      if (!is_group(line.substr(t.at[k].from, t.at[k].size()))) {
        continue;
      }
      if (ends_as_digits(line, t, k)) {
        group = k;
        break;
      }
      group = group.value_or(k);
    }
    if (group) {
      ++distances[t.at[*group].from - end];
    }
  }
  old_places places;
  std::size_t most = 0;
  for (const auto &[d, n] : distances) {
    if (n > most) {
      most = n;
      places.group = d;
    }
  }
  places.last_group = places.group;
  return places;
}

bool take_old_key(std::string_view line, old_places &places) {
  std::string_view text = line;
  if (text.starts_with('#')) {
    text.remove_prefix(1);
  }
  text = without_blanks(text);
  const auto from = take_number(text);
  if (!from || *from == 0) {
    return false;
  }
  std::size_t to = *from;
  if (text.starts_with('-')) {
    // "59-74", or "59-" for a field that runs to the line's end.
    text.remove_prefix(1);
    text = without_blanks(text);
    const auto last = text.starts_with(':')
                          ? std::optional<std::size_t>(std::string_view::npos)
                          : take_number(text);
    if (!last || *last < *from) {
      return false;
    }
    to = *last;
  }
  text = without_blanks(text);
  if (!text.starts_with(':')) {
    return false;
  }
  const auto field = key_field(without_blanks(text.substr(1)));
  if (!field) {
    return false;
  }
  auto &column = places.reading.columns[index_of(*field)];
  if (column) {
    places.reading = {};
  }
  column = old_key::span{*from - 1, to};
  if (is_sound(places.reading)) {
    places.key = places.reading;
  }
  return true;
}

old_line read_old_row(old_places &places, std::string_view line,
                      published_row &row, layout_finding &problem,
                      old_anchor &anchor) {
  row = published_row{};
  anchor = old_anchor::digits;
  if (is_skipped(line)) {
    return old_line::skipped;
  }
  if (places.key.places_rows() && read_by_key(places.key, line, row)) {
    anchor = old_anchor::key;
    return old_line::row;
  }
  row = published_row{};
  const auto found = find_hex_profile(line, false);
  if (!found) {
    if (const auto hex = find_hex_profile(line, true)) {
      problem = {finding_level::error, hex->profile,
                 "no profile follows the hex '" +
                     std::string(line.substr(hex->hex, 4)) +
                     "': the row is skipped"};
      return old_line::lost;
    }
    return old_line::skipped;
  }
  const std::string_view name = without_blanks(line.substr(0, found->hex));
  row.cells[index_of(row_field::name)] = name;
  row.columns[index_of(row_field::name)] =
      name.empty() ? 0 : static_cast<std::size_t>(name.data() - line.data());
  row.cells[index_of(row_field::hex)] = line.substr(found->hex, 4);
  row.columns[index_of(row_field::hex)] = found->hex;
  row.cells[index_of(row_field::profile)] =
      line.substr(found->profile, profile_width);
  row.columns[index_of(row_field::profile)] = found->profile;
  // Fields a row does not have stand at its end, for the findings.
  for (const row_field f :
       {row_field::bases, row_field::remarks, row_field::zone, row_field::pbg,
        row_field::allegiance, row_field::stars}) {
    row.columns[index_of(f)] = line.size();
  }
  anchor = read_by_anchors(places, line, found->profile + profile_width, row);
  return old_line::row;
}
