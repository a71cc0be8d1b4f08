// The one record that every system line is parsed into, the two input
// formats, and the rules by which both maps read a record.
#ifndef QUORIN_SYSTEM_RECORD_H_
#define QUORIN_SYSTEM_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "line_format.h"

using remarks_text = std::array<char, 16>;

struct system_record {
  std::array<char, 19> name;
  std::int32_t column;
  std::int32_t row;
  std::array<char, 10> profile;
  char base;
  remarks_text remarks;
  std::int32_t lead_digit;
  std::int32_t p_count;
  std::int32_t gas_giants;
  std::array<char, 3> pair_code;
  char zone;
};

// Each text holds its field of the formats and a terminator.
static_assert(std::tuple_size_v<decltype(system_record::name)> ==
              field_width(record_field::name) + 1);
static_assert(std::tuple_size_v<decltype(system_record::profile)> ==
              field_width(record_field::profile) + 1);
static_assert(std::tuple_size_v<remarks_text> ==
              field_width(record_field::remarks) + 1);

// The input format version of the map's run: 1 at the start, then the
// last directive's.  Only line2system keeps it; other readers keep their
// own.
extern int version;

// A comment that begins with these characters sets the version.
constexpr std::string_view directive_prefix = "#Version: ";

// The versions whose lines the maps read.
constexpr bool is_known_version(int v) {
  return v == 1 || v == 2;
}

// Whether a line is a comment: it starts with '#' (a version directive
// among them), or it is empty or only a newline.  It yields no record.
bool is_comment(std::string_view line);

// The version that a line sets: none unless it begins with the directive
// prefix and a number follows the first word.
std::optional<int> directive_version(std::string_view line);

enum class line_kind : std::uint8_t {
  comment,          // a comment or an empty line
  directive,        // a comment that sets the version
  system,           // a system line, read into the record
  unknown_version,  // a system line under a version that no format has
};

// What one line holds.
struct parsed_line {
  line_kind kind = line_kind::comment;
  int version = 0;         // a directive's number
  system_record record{};  // a system line's record
};

// Where the conversions of a system line's format took their characters
// from: spans[i] for conversion i of the format's table, for the first
// count of them, those that succeeded.
struct field_spans {
  std::size_t count = 0;
  std::array<field_span, format_max> spans{};
};

// Parses one line (the characters before its terminator) by a format;
// notes in spans, when it is given, where each conversion read.  Keeps
// nothing: a directive's version is the caller's to keep.
parsed_line parse_line(std::string_view line, int format,
                       field_spans *spans = nullptr);

// The map's entry: parses a line (a terminated text of at most 80
// characters) by the current version, which a directive sets.  Returns
// the one record, or nullptr for a comment, an empty line or a version
// directive.  A system line met under an unknown version ends the run
// with its message.
system_record *line2system(const char *line);
// The same for a line given as the characters before its terminator.
system_record *line2system(std::string_view line);

// Removes trailing blanks (spaces only) in place.
void rem_trail_sp(char *text);

// Upper-cases a to z in place.
void capitalize(char *text);

// Whether the name is shown in capitals.
bool name_is_emphasised(const system_record &record);

// The character after the first c in remarks (the terminator when c is
// their last character), or none when they hold no c.  The remark codes
// that the rules look for are such pairs: Hi, Ca, Cx.
std::optional<char> char_after_first(const remarks_text &remarks, char c);

// Profile positions and codes as both maps read them.  The maps, the
// checker and the importer all ask these; none reads a code by a rule of
// its own.

// The starport: profile position 0, a blank when the profile is empty.
constexpr char starport_of(const system_record &record) {
  return record.profile[0] != '\0' ? record.profile[0] : ' ';
}

enum class world_kind { asteroids, desert, liquid };

constexpr world_kind world_of(const system_record &record) {
  if (record.profile[1] == '0') {
    return world_kind::asteroids;
  }
  return record.profile[3] == '0' ? world_kind::desert : world_kind::liquid;
}

// Base codes.
constexpr bool has_naval_base(char base) {
  return base == 'N' || base == 'A' || base == 'B';
}
constexpr bool has_naval_depot(char base) {
  return base == 'D';
}
constexpr bool has_scout_base(char base) {
  return base == 'S' || base == 'A';
}
constexpr bool has_scout_way_station(char base) {
  return base == 'W' || base == 'B';
}

// Whether a base code means anything to the maps.
constexpr bool is_known_base(char base) {
  return has_naval_base(base) || has_naval_depot(base) ||
         has_scout_base(base) || has_scout_way_station(base);
}

// Zone codes.
enum class zone_kind : std::uint8_t { none, amber, red };

constexpr zone_kind zone_of(char zone) {
  if (zone == 'A') {
    return zone_kind::amber;
  }
  return zone == 'R' ? zone_kind::red : zone_kind::none;
}

// Whether the maps draw a gas giant.
constexpr bool has_gas_giant(const system_record &record) {
  return record.gas_giants > 0;
}

// The capital label of the text map, by its capital scan: "Capitol" for
// the first 'C' followed by a or A, "CAPITOL" for one followed by x or X,
// or empty.
std::string_view ascii_capital_label(const remarks_text &remarks);

// Whether the PostScript map sets the name as a capital's: the first 'C'
// of remarks followed by a, A, x or X.
bool ps_is_capital(const remarks_text &remarks);

// The flags of format 1: the gas giants and the P count that each sets.
constexpr std::int32_t g_flag_count(char flag) {
  return flag == 'G' ? 1 : 0;
}
constexpr std::int32_t p_flag_count(char flag) {
  return flag == 'P' ? 1 : 0;
}

#endif  // QUORIN_SYSTEM_RECORD_H_
