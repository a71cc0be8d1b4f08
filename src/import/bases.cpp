/*
 * Turns base letters, in today's spelling or the older one, into the four kinds of base that the
 * maps mark, and picks the one code that best shows a set of them. Older letters are first spelled
 * out as today's codes through a table, so decode_current alone decides what a letter means.
 * read_bases joins the results over a whole field, while the remaining functions word them for
 * messages. The tables are constant and no state is kept between calls.
 */
#include "bases.h"

#include <algorithm>

namespace {

// Each weight exceeds the sum of those after it, so comparing two sets as numbers ranks them by
// their most important kind: a naval base alone (8) outranks the other three together (7).
constexpr unsigned bits_of(base_set s) {
  return (s.naval ? 8U : 0U) | (s.scout ? 4U : 0U) | (s.way_station ? 2U : 0U) |
         (s.depot ? 1U : 0U);
}

// For each set of kinds, the base code that shows the most of them and
// nothing else, by the maps' rules: a naval base before a scout base,
// before a way station, before a depot.
constexpr std::array<char, 16> find_best_codes() {
  std::array<char, 16> best{};
  for (unsigned want = 0; want < best.size(); ++want) {
    char code = ' ';
    unsigned shown_best = 0;
    for (int c = '!'; c <= '~'; ++c) {
      const unsigned shown = bits_of(marked_by(static_cast<char>(c)));
      // A code showing a kind outside the wanted set is refused. For scout and depot (5), a naval
      // and scout code (12) fails on the 8, and a scout code (4) beats a depot code (1). On a tie
      // the earlier character stays, and the empty set keeps the blank.
      if ((shown & ~want) == 0 && shown > shown_best) {
        shown_best = shown;
        code = static_cast<char>(c);
      }
    }
    best[want] = code;
  }
  return best;
}
constexpr std::array<char, 16> best_codes = find_best_codes();
static_assert(bits_of(marked_by(' ')) == 0, "a blank base marks nothing");

// The older layout's letters for combinations, as today's codes.
struct older_base {
  char letter;
  std::string_view codes;
};
constexpr std::array<older_base, 14> older_bases = {{
    {'A', "NS"},
    {'2', "NS"},
    {'B', "NW"},
    {'F', "KM"},
    {'Z', "KM"},
    {'H', "CK"},
    {'G', "K"},
    {'J', "K"},
    {'L', "K"},
    {'P', "K"},
    {'Q', "M"},
    {'U', "RT"},
    {'X', "W"},
    {'Y', "D"},
}};

// A blank or '-' means no base and is not unmarked; any character without a case, small letters
// included, is.
base_letter decode_current(char c) {
  base_set s;
  bool unmarked = false;
  switch (c) {
    case 'N':
    case 'K':
      s.naval = true;
      break;
    case 'S':
      s.scout = true;
      break;
    case 'W':
      s.way_station = true;
      break;
    case 'D':
      s.depot = true;
      break;
    case 'A':
      s = {true, true, false, false};
      break;
    case 'B':
      s = {true, false, true, false};
      break;
    case ' ':
    case '-':
      break;
    default:
      unmarked = true;
      break;
  }
  return {s, unmarked};
}

// The kinds that today's codes name beyond those the maps mark.
struct base_kind {
  char code;
  std::string_view name;
};
constexpr std::array<base_kind, 6> base_kinds = {{
    {'C', "corsair base"},
    {'E', "embassy"},
    {'M', "military base"},
    {'R', "clan base"},
    {'T', "tlauku base"},
    {'V', "exploration base"},
}};

}  // namespace

char best_code(base_set kinds) {
  return best_codes[bits_of(kinds)];
}

base_letter decode_base(char c, base_spelling spelling) {
  const std::string_view codes =
      spelling == base_spelling::older ? older_base_codes(c) : "";
  if (codes.empty()) {
    return decode_current(c);
  }
  // The union of the codes' kinds, unmarked if any one of them is: older 'H' becomes "CK", a naval
  // base from K and unmarked because of C.
  base_letter both{};
  for (const char code : codes) {
    const base_letter one = decode_current(code);
    both.set.naval = both.set.naval || one.set.naval;
    both.set.scout = both.set.scout || one.set.scout;
    both.set.way_station = both.set.way_station || one.set.way_station;
    both.set.depot = both.set.depot || one.set.depot;
    both.unmarked = both.unmarked || one.unmarked;
  }
  return both;
}

std::string words_of(base_set s) {
  std::array<std::string_view, 4> parts;
  std::size_t n = 0;
  if (s.naval) {
    parts[n++] = "a naval base";
  }
  if (s.scout) {
    parts[n++] = "a scout base";
  }
  if (s.way_station) {
    parts[n++] = "a way station";
  }
  if (s.depot) {
    parts[n++] = "a depot";
  }
  if (n == 0) {
    return "no base";
  }
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += i == 0 ? "" : i + 1 == n ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

// Older "HS" gives naval and scout as kinds, "H" as unmarked and "CKS" as todays. unmarked holds
// letters as the field spells them, each once; todays keeps repeats.
bases_read read_bases(std::string_view letters, base_spelling spelling) {
  bases_read read;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i];
    const base_letter letter = decode_base(c, spelling);
    read.kinds.naval = read.kinds.naval || letter.set.naval;
    read.kinds.scout = read.kinds.scout || letter.set.scout;
    read.kinds.way_station = read.kinds.way_station || letter.set.way_station;
    read.kinds.depot = read.kinds.depot || letter.set.depot;
    if (letter.unmarked && letters.find(c) == i) {
      read.unmarked += c;
    }
    const std::string_view codes =
        spelling == base_spelling::older ? older_base_codes(c) : "";
    read.todays += codes.empty() ? std::string_view(&letters[i], 1) : codes;
  }
  read.code = best_code(read.kinds);
  return read;
}

// An empty result means the letter has no older meaning of its own, and callers then read it as
// today's code.
std::string_view older_base_codes(char letter) {
  for (const older_base &b : older_bases) {
    if (b.letter == letter) {
      return b.codes;
    }
  }
  return {};
}

// Expects today's spelling, such as the todays of read_bases: "CKS" gives "C". Each code is listed
// once, in order of first appearance.
std::string unmarked_codes(std::string_view todays) {
  std::string out;
  for (std::size_t i = 0; i < todays.size(); ++i) {
    const char c = todays[i];
    // A base code is a letter or a digit; the bytes of any other
    // character are no code the atlas can mark.
    const bool code = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= '0' && c <= '9');
    if (code && decode_current(c).unmarked && todays.find(c) == i) {
      out += c;
    }
  }
  return out;
}

std::string_view base_kind_name(char code) {
  for (const base_kind &k : base_kinds) {
    if (k.code == code) {
      return k.name;
    }
  }
  return "base";
}
