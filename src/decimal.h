// Integers written as printf's %W.Pd writes them, without printf: at least
// P digits (zeros in front), a minus sign for a negative value, then
// blanks in front up to W characters in all.
#ifndef QUORIN_DECIMAL_H_
#define QUORIN_DECIMAL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The most characters put_decimal writes beyond the padding: a sign and
// the digits of any 32-bit value.
constexpr int decimal_max = 11;

// Writes value at out; returns the end of what it wrote.  min_digits and
// width are at most 16.
char *put_decimal_general(char *out, std::int32_t value, int min_digits,
                          int width);

// The two characters of every number below 100, with fill in front of a
// single digit: a lookup, so that whether a column has one digit or two
// costs no jump.
constexpr std::array<std::array<char, 2>, 100> two_characters(char fill) {
  std::array<std::array<char, 2>, 100> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = {i < 10 ? fill : static_cast<char>('0' + i / 10),
                static_cast<char>('0' + i % 10)};
  }
  return table;
}
inline constexpr auto blank_filled = two_characters(' ');
inline constexpr auto zero_filled = two_characters('0');

inline char *put_decimal(char *out, std::int32_t value, int min_digits,
                         int width) {
  // Column and row numbers: two characters, of which the first can be a
  // blank or zero in front.
  if (value >= 0 && value < 100 && min_digits <= 2 && width <= 2 &&
      (min_digits == 2 || width == 2)) {
    const auto &table = min_digits == 2 ? zero_filled : blank_filled;
    std::memcpy(out, table[static_cast<std::size_t>(value)].data(), 2);
    return out + 2;
  }
  if (value >= 10 && value < 100 && min_digits <= 2 && width <= 2) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
  }
  return put_decimal_general(out, value, min_digits, width);
}

#endif  // QUORIN_DECIMAL_H_
