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
char *put_decimal(char *out, std::int32_t value, int min_digits, int width);

#endif  // QUORIN_DECIMAL_H_
