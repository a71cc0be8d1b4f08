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
#include <utility>

enum class conversion_kind : std::uint8_t { number, chars, skip };

struct conversion {
  conversion_kind kind;
  int width;  // characters at most
};

// The number of conversions in a format.
constexpr std::size_t count_conversions(std::string_view format) {
  std::size_t n = 0;
  for (char c : format) {
    n += c == '%' ? 1 : 0;
  }
  return n;
}

// Parses a format of %[*][width](d|c) conversions, at compile time.
template <std::size_t N>
constexpr std::array<conversion, N> parse_format(std::string_view format) {
  std::array<conversion, N> list{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      throw "only conversions are expected in a scan format";
    }
    ++i;
    bool suppressed = format[i] == '*';
    if (suppressed) {
      ++i;
    }
    int width = 0;
    for (; format[i] >= '0' && format[i] <= '9'; ++i) {
      width = width * 10 + (format[i] - '0');
    }
    if (format[i] == 'd') {
      list[n].kind =
          suppressed ? conversion_kind::skip : conversion_kind::number;
      list[n].width = width > 0 ? width : 1 << 30;  // no limit
    } else if (format[i] == 'c') {
      list[n].kind =
          suppressed ? conversion_kind::skip : conversion_kind::chars;
      list[n].width = width > 0 ? width : 1;
    } else {
      throw "unsupported conversion";
    }
    if (suppressed && format[i] == 'd') {
      throw "a suppressed number is not supported";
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
constexpr std::size_t count_targets(const std::array<conversion, N> &list) {
  std::size_t n = 0;
  for (const conversion &c : list) {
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
constexpr bool is_digit(char c) {
  return c >= '0' && c <= '9';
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

template <conversion c>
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
constexpr std::size_t target_of(const std::array<conversion, N> &list,
                                std::size_t i) {
  std::size_t n = 0;
  for (std::size_t k = 0; k < i; ++k) {
    n += list[k].kind != conversion_kind::skip ? 1 : 0;
  }
  return n;
}

template <const auto &list, std::size_t... I>
int scan_all(std::string_view line, const scan_target *targets,
             std::index_sequence<I...> /*unused*/) {
  const char *p = line.data();
  const char *const end = p + line.size();
  std::size_t done = 0;
  ((scan_one<list[I]>(p, end, targets[target_of(list, I)]) && (++done, true)) &&
   ...);
  return static_cast<int>(target_of(list, done));
}

}  // namespace field_scan_detail

// Scans a line (the characters before its terminator; its end is where
// sscanf would meet the end of its string) by the conversions of list, a
// constexpr array with static storage, storing into targets: one for each
// conversion that is not a skip, in order.  Returns the number of values
// stored, as sscanf would, except that an input failure before the first
// one gives 0 rather than EOF.
template <const auto &list, std::size_t M>
int scan_fields(std::string_view line,
                const std::array<scan_target, M> &targets) {
  static_assert(count_targets(list) == M, "one target per stored value");
  return field_scan_detail::scan_all<list>(
      line, targets.data(), std::make_index_sequence<list.size()>{});
}

// The fixed-column reading of a line.  When every number of a format is
// either all digits in its full width or lies past the end of the line,
// sscanf takes each conversion from the columns it would have if every
// conversion before it took its full width, clipped at the end of the
// line: a conversion that starts past the end stores nothing, and neither
// does any after it.  Most lines are read this way, without a loop.

// Where each conversion starts when every one before it took its width.
template <std::size_t N>
constexpr std::array<std::size_t, N> conversion_offsets(
    const std::array<conversion, N> &list) {
  std::array<std::size_t, N> offsets{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < N; ++i) {
    offsets[i] = at;
    at += static_cast<std::size_t>(list[i].width);
  }
  return offsets;
}

// One past the last column that a format reads in its columns.
template <std::size_t N>
constexpr std::size_t columns_end(const std::array<conversion, N> &list) {
  return conversion_offsets(list)[N - 1] +
         static_cast<std::size_t>(list[N - 1].width);
}

// The values of a fixed-column reading, one place for each stored value:
// a number (0 when it lies past the end), or the text that a character
// conversion took, as a view that starts at the conversion's own column
// (empty when that lies past the end).
template <std::size_t M>
struct column_fields {
  std::array<std::int32_t, M> numbers;
  std::array<std::string_view, M> texts;
};

namespace field_scan_detail {

// For each length of line up to the end of the columns, the length of
// the text that each character conversion takes.  Where a line ends
// varies from line to line; a table row chosen by it costs no jump.
template <const auto &list>
constexpr auto make_text_lengths() {
  constexpr std::size_t end = columns_end(list);
  constexpr auto offsets = conversion_offsets(list);
  std::array<std::array<std::uint8_t, count_targets(list)>, end + 1> table{};
  for (std::size_t length = 0; length <= end; ++length) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto width = static_cast<std::size_t>(list[i].width);
      if (list[i].kind == conversion_kind::chars && length > offsets[i]) {
        table[length][target_of(list, i)] = static_cast<std::uint8_t>(
            length - offsets[i] < width ? length - offsets[i] : width);
      }
    }
  }
  return table;
}

template <const auto &list>
constexpr auto text_lengths = make_text_lengths<list>();

template <const auto &list, std::size_t I, std::size_t M>
bool take_columns(std::string_view line,
                  const std::array<std::uint8_t, M> &lengths,
                  column_fields<M> &out) {
  constexpr conversion c = list[I];
  constexpr std::size_t at = conversion_offsets(list)[I];
  constexpr auto width = static_cast<std::size_t>(c.width);
  constexpr std::size_t t = target_of(list, I);
  if constexpr (c.kind == conversion_kind::number) {
    static_assert(width <= 9, "a number of the columns fits an int");
    out.numbers[t] = 0;
    if (at >= line.size()) {
      return true;
    }
    if (at + width > line.size()) {
      return false;  // cut short by the end: sscanf's own rules apply
    }
    std::int32_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const char digit = line[at + k];
      if (!is_digit(digit)) {
        return false;
      }
      value = value * 10 + (digit - '0');
    }
    out.numbers[t] = value;
  } else if constexpr (c.kind == conversion_kind::chars) {
    out.texts[t] = {line.data() + at, lengths[t]};
  }
  return true;
}

template <const auto &list, std::size_t M, std::size_t... I>
bool take_all_columns(std::string_view line,
                      const std::array<std::uint8_t, M> &lengths,
                      column_fields<M> &out,
                      std::index_sequence<I...> /*unused*/) {
  return (take_columns<list, I>(line, lengths, out) && ...);
}

}  // namespace field_scan_detail

// Reads a line (the characters before its terminator) by the conversions
// of list in their fixed columns.  The line must lie in a buffer of at
// least columns_end(list) bytes from its start, where the views of texts
// past its end point.  False, with out partly filled, when a number is
// not all digits or is cut short by the end of the line; the line must
// then be read by scan_fields.
template <const auto &list>
bool scan_columns(std::string_view line,
                  column_fields<count_targets(list)> &out) {
  constexpr auto &table = field_scan_detail::text_lengths<list>;
  const std::size_t row =
      line.size() < table.size() ? line.size() : table.size() - 1;
  return field_scan_detail::take_all_columns<list>(
      line, table[row], out, std::make_index_sequence<list.size()>{});
}

#endif  // QUORIN_FIELD_SCAN_H_
