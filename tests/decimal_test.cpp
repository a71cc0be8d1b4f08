/*
 * Holds put_decimal to the C library: each value is written by both put_decimal and snprintf under
 * five pairings of least digits and width, and the two strings must be equal.
 */
#include "decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

std::string ours(std::int32_t value, int min_digits, int width) {
  char out[64];
  char *end = put_decimal(out, value, min_digits, width);
  return std::string(out, static_cast<std::size_t>(end - out));
}

std::string printf_form(const char *format, std::int32_t value) {
  char out[64];
  int n = std::snprintf(out, sizeof out, format, value);
  return std::string(out, static_cast<std::size_t>(n));
}

TEST(PutDecimal, AsPrintfWritesIt) {
  const std::int32_t values[] = {0,    1,    -1,      5,       -5,    9,
                                 10,   -10,  42,      99,      -99,   100,
                                 -100, 1234, INT_MAX, INT_MIN, -9999, 7};
  for (std::int32_t v : values) {
    EXPECT_EQ(ours(v, 1, 2), printf_form("%2d", v)) << v;
    EXPECT_EQ(ours(v, 2, 0), printf_form("%.2d", v)) << v;
    // %02d counts a minus sign in its two columns, while min_digits counts digits alone, so a
    // negative value asks for one digit: 5 gives "05" and -5 gives "-5".
    EXPECT_EQ(ours(v, v < 0 ? 1 : 2, 0), printf_form("%02d", v)) << v;
    EXPECT_EQ(ours(v, 1, 0), printf_form("%d", v)) << v;
    EXPECT_EQ(ours(v, 3, 6), printf_form("%6.3d", v)) << v;
  }
}

}  // namespace
