#include "decimal.h"

#include <array>

char *put_decimal(char *out, std::int32_t value, int min_digits, int width) {
  // Column and row numbers: two digits, or one padded to two.
  if (value >= 0 && value < 100 && min_digits <= 2 && width <= 2) {
    if (value >= 10 || min_digits == 2) {
      out[0] = static_cast<char>('0' + value / 10);
      out[1] = static_cast<char>('0' + value % 10);
      return out + 2;
    }
    if (width == 2) {
      *out++ = ' ';
    }
    *out++ = static_cast<char>('0' + value);
    return out;
  }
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
