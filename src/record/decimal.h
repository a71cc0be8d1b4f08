// Integers written as printf's %W.Pd writes them, without printf: at least
// P digits (zeros in front), a minus sign for a negative value, then
// blanks in front up to W characters in all.
#ifndef QUORIN_DECIMAL_H_
#define QUORIN_DECIMAL_H_

#include <algorithm>
#include <cstdint>

// The most characters put_decimal writes beyond the padding: a sign and
// the digits of any 32-bit value.
constexpr int decimal_max = 11;

// Writes value at out; returns the end of what it wrote.  min_digits and
// width are at most 16.
inline char *put_decimal(char *out, std::int32_t value, int min_digits,
                         int width) {
  std::uint32_t magnitude = value < 0 ? 0U - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  int digits = 1;
  for (std::uint32_t m = magnitude; m >= 10; m /= 10) {
    ++digits;
  }
  digits = std::max(digits, min_digits);
  const int sign = value < 0 ? 1 : 0;
  const int pad = std::max(width - digits - sign, 0);
  for (int i = 0; i < pad; ++i) {
    *out++ = ' ';
  }
  if (sign != 0) {
    *out++ = '-';
  }
  char *const end = out + digits;
  for (char *p = end; p != out; magnitude /= 10) {
    *--p = static_cast<char>('0' + magnitude % 10);
  }
  return end;
}

#endif  // QUORIN_DECIMAL_H_
