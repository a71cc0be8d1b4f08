#include "decimal.h"

#include <array>

char *put_decimal_general(char *out, std::int32_t value, int min_digits,
                          int width) {
  // Digits from the right, into a scratch buffer big enough for any
  // padding that callers ask for.
  std::array<char, 32> digits;
  std::size_t n = digits.size();
  std::uint32_t magnitude = value < 0 ? 0U - static_cast<std::uint32_t>(value)
                                      : static_cast<std::uint32_t>(value);
  do {
    digits[--n] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (static_cast<int>(digits.size() - n) < min_digits) {
    digits[--n] = '0';
  }
  if (value < 0) {
    digits[--n] = '-';
  }
  for (int pad = width - static_cast<int>(digits.size() - n); pad > 0; --pad) {
    *out++ = ' ';
  }
  for (; n < digits.size(); ++n) {
    *out++ = digits[n];
  }
  return out;
}
