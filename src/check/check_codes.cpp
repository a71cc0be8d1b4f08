/*
 * Checks the one-character codes of a system line, and the three digits of format 2, against what
 * the maps read by them. Each code is found through the spans of the line's reading, and a meaning
 * function is asked about its character. The same functions, run over printable ASCII, give the
 * list of codes that a warning offers, so test and wording follow one rule. The check needs a line
 * whose fields stand in place, as check_fields ensures; otherwise it would take other fields'
 * characters for codes.
 */
#include "check_codes.h"

#include <array>

#include "characters.h"

using enum record_field;

namespace {

// What a code character means to the maps, in a few words, or nothing.
std::string base_meaning(char c) {
  // An empty string says that the character has no meaning; known_codes and check_codes both test
  // for it.
  return is_known_base(c) ? std::string(1, c) : "";
}
std::string zone_meaning(char c) {
  switch (zone_of(c)) {
    case zone_kind::amber:
      return std::string(1, c) + " for amber";
    case zone_kind::red:
      return std::string(1, c) + " for red";
    case zone_kind::none:
      break;
  }
  return "";
}
std::string g_flag_meaning(char c) {
  return g_flag_count(c) > 0 ? std::string(1, c) + " for a gas giant" : "";
}
std::string p_flag_meaning(char c) {
  return p_flag_count(c) > 0 ? std::string(1, c) : "";
}

using meaning_of = std::string (*)(char);

// The codes that mean something, as "A, B and C", from the rule itself.
std::string known_codes(meaning_of meaning) {
  std::string out;
  std::size_t n = 0;
  std::string last;
  for (int c = '!'; c <= '~'; ++c) {
    std::string m = meaning(static_cast<char>(c));
    if (m.empty()) {
      continue;
    }
    // The newest meaning waits in last, so that " and " can go before the final one: for X, Y and
    // Z, out grows to "X", then "X, Y", and last ends as Z. A single meaning leaves out empty.
    if (n > 0) {
      out += n > 1 ? ", " + last : last;
    }
    last = std::move(m);
    ++n;
  }
  if (n > 1) {
    return out + " and " + last;
  }
  return last;
}

}  // namespace

std::string field_name(record_field f) {
  switch (f) {
    case separator:
      return "blank";
    case column:
      return "column";
    case row:
      return "row";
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
    case p_count:
      return "second of the three digits";
    case gas_giants:
      return "third of the three digits, the gas giants";
  }
  return "";
}

void check_codes(file_check &fc, std::string_view text,
                 const line_reading &line) {
  struct code {
    record_field f;
    meaning_of meaning;
  };
  constexpr std::array<code, 4> codes = {{
      {base, base_meaning},
      {zone, zone_meaning},
      {g_flag, g_flag_meaning},
      {p_flag, p_flag_meaning},
  }};
  for (const code &c : codes) {
    const std::size_t i = conversion_of(line.format, c.f);
    if (i >= line.spans.count) {
      continue;
    }
    const std::size_t at = line.spans.spans[i].start;
    const char value = text[at];
    if (value == ' ' || !c.meaning(value).empty() || ends_line(text, at)) {
      continue;
    }
    report(fc, finding::code, severity::warning, at, [&] {
      std::string out = "the " + field_name(c.f) + ' ' +
                        quoted(text.substr(at, 1)) +
                        " means nothing to the maps: they know " +
                        known_codes(c.meaning) + ", and a blank for none";
      // A NUL stands for "not a lower-case letter"; for the others, 'a' (97) less 32 gives 'A'
      // (65).
      const char upper =
          value >= 'a' && value <= 'z' ? static_cast<char>(value - 32) : '\0';
      if (upper != '\0' && !c.meaning(upper).empty()) {
        out += "; did you mean '" + std::string(1, upper) + "'?";
      }
      return out;
    });
  }
  if (line.format != 2) {
    return;
  }
  for (record_field f : {lead_digit, p_count, gas_giants}) {
    const std::size_t i = conversion_of(2, f);
    // The column where the digit belongs, not where the reading found a number: the two differ
    // once a number is read from elsewhere.
    const std::size_t at = conversion_start(2, i);
    if (at >= text.size() || is_digit(text[at]) || ends_line(text, at)) {
      continue;
    }
    report(fc, finding::code, severity::warning, at, [&] {
      std::string out = "column " + std::to_string(at + 1) +
                        " should hold a digit, the " + field_name(f) +
                        ", not " + quoted(text.substr(at, 1)) + ": ";
      if (i >= line.spans.count) {
        return out + "the map reads nothing more of the line";
      }
      // Spans count from 0 and exclude their end, so start 60 and end 62 print as 61 to 62.
      return out + "the map reads a number from columns " +
             std::to_string(line.spans.spans[i].start + 1) + " to " +
             std::to_string(line.spans.spans[i].end) +
             ", and the fields after it out of their places";
    });
    // One finding is enough, since a wrong digit ends the reading or moves the later fields.
    return;
  }
}
