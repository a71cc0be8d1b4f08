// A scanner for the conversions that the two line formats use, driven by
// the very format strings: %Nd, %Nc, %c and %*c, with the semantics of
// the C library's sscanf.  A %d skips white space, then reads an optional
// sign and decimal digits, at most N characters in all; a %c takes the
// next N characters as they are, or what is left of the line.  The scan
// stops at the end of the line or at the first conversion that fails.
#ifndef QUORIN_FIELD_SCAN_H_
#define QUORIN_FIELD_SCAN_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "characters.h"
#include "line_format.h"

// The number of conversions in a format.
constexpr std::size_t count_conversions(std::string_view format) {
  std::size_t n = 0;
  for (char c : format) {
    n += c == '%' ? 1 : 0;
  }
  return n;
}

// Parses a format of %[*][width](d|c) conversions, at compile time, into
// their kinds and widths; the fields they fill are the tables' to say.
template <std::size_t N>
constexpr std::array<format_field, N> parse_format(std::string_view format) {
  std::array<format_field, N> list{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      throw "only conversions are expected in a scan format";
    }
    ++i;
    const bool suppressed = format[i] == '*';
    if (suppressed) {
      ++i;
    }
    int width = 0;
    for (; format[i] >= '0' && format[i] <= '9'; ++i) {
      width = width * 10 + (format[i] - '0');
    }
    if (format[i] == 'd' && !suppressed) {
      list[n] = {conversion_kind::number, width > 0 ? width : 1 << 30,
                 record_field::separator};
    } else if (format[i] == 'c') {
      list[n] = {suppressed ? conversion_kind::skip : conversion_kind::chars,
                 width > 0 ? width : 1, record_field::separator};
    } else {
      throw "unsupported conversion";
    }
    ++n;
  }
  return list;
}

// Where one assigning conversion stores its value.
struct scan_target {
  std::int32_t *number = nullptr;
  char *chars = nullptr;
};

// The number of conversions that store a value.
template <std::size_t N>
constexpr std::size_t count_targets(const std::array<format_field, N> &list) {
  std::size_t n = 0;
  for (const format_field &c : list) {
    n += c.kind != conversion_kind::skip ? 1 : 0;
  }
  return n;
}

// The scan is unrolled at compile time: each conversion of the format
// becomes straight-line code with its width as a constant.
namespace field_scan_detail {

constexpr bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

template <int width>
bool scan_number(const char *&p, const char *end, std::int32_t *out) {
  // The common cases, a field of one digit or of two.
  if constexpr (width == 1) {
    if (p != end && is_digit(*p)) {
      *out = *p++ - '0';
      return true;
    }
  }
  if constexpr (width == 2) {
    if (end - p >= 2 && is_digit(p[0]) && is_digit(p[1])) {
      *out = (p[0] - '0') * 10 + (p[1] - '0');
      p += 2;
      return true;
    }
  }
  while (p != end && is_space(*p)) {
    ++p;
  }
  if (p == end) {
    return false;
  }
  int left = width;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
    --left;
  }
  if (left == 0 || p == end || !is_digit(*p)) {
    return false;
  }
  std::int64_t value = 0;
  for (; left > 0 && p != end && is_digit(*p); --left, ++p) {
    if (value < (std::int64_t{1} << 40)) {
      value = value * 10 + (*p - '0');
    }
  }
  *out = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

template <format_field c>
bool scan_one(const char *&p, const char *end, const scan_target &target) {
  if constexpr (c.kind == conversion_kind::number) {
    return scan_number<c.width>(p, end, target.number);
  } else {
    if (p == end) {
      return false;
    }
    if constexpr (c.kind == conversion_kind::skip) {
      ++p;
    } else {
      constexpr auto width = static_cast<std::size_t>(c.width);
      const auto left = static_cast<std::size_t>(end - p);
      if (left >= width) {
        std::memcpy(target.chars, p, width);
        p += width;
      } else {
        // What is left of the line, when that is less than the width.
        std::memcpy(target.chars, p, left);
        p = end;
      }
    }
    return true;
  }
}

// The index of the target of conversion i: the assigning ones before it.
template <std::size_t N>
constexpr std::size_t target_of(const std::array<format_field, N> &list,
                                std::size_t i) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < i; ++k) {
    n += list[k].kind != conversion_kind::skip ? 1 : 0;
  }
  return n;
}

// Conversion i, noting its span when spans is not null.  Spans is
// field_span *, or std::nullptr_t for a scan that notes none and so has
// none of the code that notes them.
template <format_field c, typename Spans>
bool scan_noted(const char *&p, std::string_view line,
                const scan_target &target, Spans spans, std::size_t i) {
  const char *from = p;
  if (!scan_one<c>(p, line.data() + line.size(), target)) {
    return false;
  }
  if constexpr (!std::is_null_pointer_v<Spans>) {
    if (spans != nullptr) {
      spans[i] = {static_cast<std::size_t>(from - line.data()),
                  static_cast<std::size_t>(p - line.data())};
    }
  }
  return true;
}

// A conversion as the scan sees it: its kind and width, whatever field it
// fills, so that conversions alike share their code.
constexpr format_field scanned(format_field c) {
  return {c.kind, c.width, record_field::separator};
}

template <const auto &list, typename Spans, std::size_t... I>
int scan_all(std::string_view line, const scan_target *targets, Spans spans,
             std::index_sequence<I...> /*unused*/) {
  const char *p = line.data();
  std::size_t done = 0;
  ((scan_noted<scanned(list[I])>(p, line, targets[target_of(list, I)], spans,
                                 I) &&
    (++done, true)) &&
   ...);
  return static_cast<int>(target_of(list, done));
}

}  // namespace field_scan_detail

// Whether a table's conversions are those of a format string.
template <std::size_t N>
constexpr bool same_conversions(const std::array<format_field, N> &a,
                                const std::array<format_field, N> &b) {
  for (std::size_t i = 0; i < N; ++i) {
    if (a[i].kind != b[i].kind || a[i].width != b[i].width) {
      return false;
    }
  }
  return true;
}

// Scans a line (the characters before its terminator; its end is where
// sscanf would meet the end of its string) by the conversions of list, a
// constexpr array with static storage, storing into targets: one for each
// conversion that is not a skip, in order.  Returns the number of values
// stored, as sscanf would, except that an input failure before the first
// one gives 0 rather than EOF.  When spans is not null it has a place for
// each conversion of list, and each conversion that succeeds notes there
// where it took its characters from.
template <const auto &list, std::size_t M, typename Spans = std::nullptr_t>
int scan_fields(std::string_view line,
                const std::array<scan_target, M> &targets,
                Spans spans = nullptr) {
  static_assert(count_targets(list) == M, "one target per stored value");
  return field_scan_detail::scan_all<list>(
      line, targets.data(), spans, std::make_index_sequence<list.size()>{});
}

#endif  // QUORIN_FIELD_SCAN_H_
