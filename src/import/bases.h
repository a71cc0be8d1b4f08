// The bases that published data names, and the maps' one base code for
// them: the kinds of base, the letters of today's layouts and of the
// older one, and the code that shows the most of a set of kinds by the
// maps' own rules.
#ifndef QUORIN_IMPORT_BASES_H_
#define QUORIN_IMPORT_BASES_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "system_record.h"

// The kinds of base that the data names and the maps may mark.
struct base_set {
  bool naval = false;
  bool scout = false;
  bool way_station = false;
  bool depot = false;

  bool operator==(const base_set &) const = default;
};

// What the maps mark for a base code, by their rules.
constexpr base_set marked_by(char code) {
  return {has_naval_base(code), has_scout_base(code),
          has_scout_way_station(code), has_naval_depot(code)};
}

// The base code that shows the most of a set of kinds and nothing else,
// by the maps' rules: a naval base before a scout base, before a way
// station, before a depot.
char best_code(base_set kinds);

// How a layout writes its base codes.
enum class base_spelling : std::uint8_t {
  current,  // N or K naval, S scout, W way station, D depot; A and B
  older,    // one letter for a combination, as the older layout has
};

// Today's codes for a letter of the older layout that stands for a
// combination ("KM" for 'Z'), or none when it stands for itself.
std::string_view older_base_codes(char letter);

// What a published base letter stands for, and whether it names a kind
// that no map marks.
struct base_letter {
  base_set set;
  bool unmarked;
};

base_letter decode_base(char c, base_spelling spelling);

// What a row's bases say, read once: the kinds they name and the maps'
// one code for them, the letters that name a kind that no mark shows
// (each once), and the letters in today's codes, for the atlas.
struct bases_read {
  base_set kinds{};
  char code = ' ';
  std::string unmarked{};
  std::string todays{};
};

bases_read read_bases(std::string_view letters, base_spelling spelling);

// The letters (and digits) of today's codes that name a kind no map
// marks, each once, in the order given: what the atlas marks by letter.
std::string unmarked_codes(std::string_view todays);

// What a letter of today's codes names, for the atlas's legend: "corsair
// base"; "base" for a letter that the published data gives no meaning.
std::string_view base_kind_name(char code);

// "a naval base and a scout base", "no base".
std::string words_of(base_set s);

#endif  // QUORIN_IMPORT_BASES_H_
