// The one record that every system line is parsed into, the two input
// formats, and the rules by which both maps read a record.
#ifndef QUORIN_SYSTEM_RECORD_H_
#define QUORIN_SYSTEM_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "field_scan.h"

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

// The scan formats of the two line formats, chosen by the version.
constexpr const char *format1 =
    "%2d%2d%*c%18c%*c%9c%*c%c%*c%15c%*c%2c%*c%c%*c%1c%1c";
constexpr const char *format2 =
    "%18c%*c%2d%2d%*c%9c%*c%c%*c%15c%*c%1d%1d%1d%*c%2c%*c%c";

// The input format version: 1 at the start, then the last directive's.
extern int version;

// The conversions of each format, parsed from its string.
inline constexpr auto format1_conversions =
    parse_format<count_conversions(format1)>(format1);
inline constexpr auto format2_conversions =
    parse_format<count_conversions(format2)>(format2);

// Whether a line is a comment: it starts with '#' (a version directive
// among them), or it is empty or only a newline.  It yields no record.
bool is_comment(std::string_view line);

// The version that a line sets: none unless it begins "#Version: " and
// a number follows the first word.
std::optional<int> directive_version(std::string_view line);

// Parses one input line (a terminated text of at most 80 characters).
// Returns the record, or nullptr for a comment, an empty line or a
// version directive.  A system line met under an unknown version ends
// the run with its message.
system_record *line2system(const char *line);
// The same for a line given as the characters before its terminator.
system_record *line2system(std::string_view line);

// Where the scan of a system line took the characters of each conversion
// of its format from: spans[i] for conversion i, for the first count of
// them, those that succeeded.
struct line_fields {
  int format = 0;
  std::size_t count = 0;
  std::array<field_span, 18> spans{};
};
// The same, noting in fields where each field came from.
system_record *line2system(std::string_view line, line_fields &fields);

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

// Profile positions and codes as both maps read them.
enum class world_kind { asteroids, desert, liquid };

constexpr world_kind world_of(const system_record &record) {
  if (record.profile[1] == '0') {
    return world_kind::asteroids;
  }
  return record.profile[3] == '0' ? world_kind::desert : world_kind::liquid;
}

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

#endif  // QUORIN_SYSTEM_RECORD_H_
