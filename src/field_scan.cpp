#include "field_scan.h"

#include <algorithm>
#include <cstring>

namespace {

// White space as the C locale's isspace has it.
constexpr bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads a %Nd at p; false on a failure, which ends the scan.
bool scan_number(const char *&p, const char *end, int width,
                 std::int32_t *out) {
  while (p != end && is_space(*p)) {
    ++p;
  }
  if (p == end) {
    return false;
  }
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
    --width;
  }
  if (width == 0 || p == end || !is_digit(*p)) {
    return false;
  }
  std::int64_t value = 0;
  for (; width > 0 && p != end && is_digit(*p); --width, ++p) {
    // Widths are small, but a long one must not overflow: stop growing.
    if (value < (std::int64_t{1} << 40)) {
      value = value * 10 + (*p - '0');
    }
  }
  *out = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

}  // namespace

int scan_fields(std::string_view line, const conversion *conversions,
                std::size_t n_conversions, const scan_target *targets) {
  const char *p = line.data();
  const char *const end = p + line.size();
  int stored = 0;
  for (std::size_t i = 0; i < n_conversions; ++i) {
    const conversion &c = conversions[i];
    if (c.kind == conversion_kind::number) {
      if (!scan_number(p, end, c.width, targets[stored].number)) {
        return stored;
      }
      ++stored;
      continue;
    }
    if (p == end) {
      return stored;
    }
    if (c.kind == conversion_kind::skip) {
      ++p;
      continue;
    }
    // Characters: as many as the width, or what is left of the line.
    auto n = std::min(static_cast<std::size_t>(c.width),
                      static_cast<std::size_t>(end - p));
    std::memcpy(targets[stored].chars, p, n);
    p += n;
    ++stored;
  }
  return stored;
}
