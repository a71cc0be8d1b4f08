// Integers written as printf's %W.Pd writes them, without printf: at least
// P digits (zeros in front), a minus sign for a negative value, then
// blanks in front up to W characters in all.
#ifndef QUORIN_DECIMAL_H_
#define QUORIN_DECIMAL_H_

#include <cstdint>

// The most characters put_decimal writes beyond the padding: a sign and
// the digits of any 32-bit value.
constexpr int decimal_max = 11;

// Writes value at out; returns the end of what it wrote.  min_digits and
// width are at most 16.
char *put_decimal_general(char *out, std::int32_t value, int min_digits,
                          int width);

inline char *put_decimal(char *out, std::int32_t value, int min_digits,
                         int width) {
  // Column and row numbers: two digits, or one padded to two.
  if (value >= 10 && value < 100 && min_digits <= 2 && width <= 2) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
  }
  if (value >= 0 && value < 10 && min_digits <= 2 && width <= 2 &&
      (min_digits == 2 || width == 2)) {
    out[0] = min_digits == 2 ? '0' : ' ';
    out[1] = static_cast<char>('0' + value);
    return out + 2;
  }
  return put_decimal_general(out, value, min_digits, width);
}

#endif  // QUORIN_DECIMAL_H_
