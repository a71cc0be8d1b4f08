// The one record that every system line is parsed into, the two input
// formats, and the rules by which both maps read a record.
#ifndef QUORIN_SYSTEM_RECORD_H_
#define QUORIN_SYSTEM_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// Parses one input line (a terminated text of at most 80 characters).
// Returns the record, or nullptr for a comment, an empty line or a
// version directive.  A system line met under an unknown version ends
// the run with its message.
system_record *line2system(const char *line);
// The same for a line given as the characters before its terminator.
system_record *line2system(std::string_view line);

// Bytes from the start of a line that line2system_padded may read: the
// fields are read in wide loads that can run past the end of the line.
constexpr std::size_t line_padding = 96;
// The same for a line in a buffer with at least line_padding readable
// bytes from its start; the bytes past its end play no part.
system_record *line2system_padded(std::string_view line);

// Removes trailing blanks (spaces only) in place.
void rem_trail_sp(char *text);

// Upper-cases a to z in place.
void capitalize(char *text);

// Bit i set where remarks[i] is c, among the characters before the
// terminator.  Remarks are short and searched for a letter or two on
// every line, so the whole field is compared at once where SSE2 is at
// hand.
std::uint32_t remark_positions(const remarks_text &remarks, char c);

// Bit i set where remarks[i] is c and the character after it is the
// lower-case letter next or its capital: the codes that the rules look
// for, such as 'H' followed by i or I.
std::uint32_t remark_pairs(const remarks_text &remarks, char c, char next);

// Whether the name is shown in capitals.
bool name_is_emphasised(const system_record &record);

// Applies the rule: upper-cases the name in place when it is emphasised.
// (Where SSE2 is at hand the maps do this on the name's vectors instead,
// with name_field.h.)
void emphasise_name(system_record &record);

// Profile positions and codes as both maps read them.
enum class world_kind { asteroids, desert, liquid };

// By profile positions 1 (size) and 3 (hydrographics).
constexpr world_kind world_of_codes(char size, char hydrographics) {
  if (size == '0') {
    return world_kind::asteroids;
  }
  return hydrographics == '0' ? world_kind::desert : world_kind::liquid;
}

constexpr world_kind world_of(const system_record &record) {
  return world_of_codes(record.profile[1], record.profile[3]);
}

// The two tests of the world kind as a number from 0 to 3 (2 for size
// '0', 1 for hydrographics '0'), for the maps that look up what they
// write for a kind rather than test for it; world_of_index gives the
// kind that each number stands for.
constexpr std::size_t world_index(const system_record &record) {
  return static_cast<std::size_t>(record.profile[1] == '0') * 2 +
         static_cast<std::size_t>(record.profile[3] == '0');
}
constexpr world_kind world_of_index(std::size_t index) {
  return world_of_codes((index & 2) != 0 ? '0' : '1',
                        (index & 1) != 0 ? '0' : '1');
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
