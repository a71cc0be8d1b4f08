#include "record_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Copies a text into the line, unless it would not read back as it is:
// the parser keeps everything up to its width but trims blanks at the
// end, and a line end would end the line.  Returns why not, or nothing.
template <std::size_t N>
std::string_view put_text(const std::array<char, N> &text, char *out) {
  const std::size_t n = strnlen(text.data(), N);
  if (n == N) {
    return "a text without its terminator";
  }
  if (std::memchr(text.data(), '\n', n) != nullptr ||
      std::memchr(text.data(), '\r', n) != nullptr) {
    return "holds a line end";
  }
  if (n > 0 && text[n - 1] == ' ') {
    return "ends with a blank, which the map drops";
  }
  std::memcpy(out, text.data(), n);
  return {};
}

bool printable_or_blank(char c) {
  return c >= ' ' && c <= '~';
}

// Writes a number of one or two digits, unless it has more.
std::string_view put_number(std::int32_t n, int width, char *out,
                            std::string_view refusal) {
  if (n < 0 || n > (width == 2 ? 99 : 9)) {
    return refusal;
  }
  if (width == 2) {
    out[0] = static_cast<char>('0' + n / 10);
    out[1] = static_cast<char>('0' + n % 10);
  } else {
    out[0] = static_cast<char>('0' + n);
  }
  return {};
}

// Writes a character, unless it is neither printable nor a blank.
std::string_view put_code(char c, char *out, std::string_view refusal) {
  if (!printable_or_blank(c)) {
    return refusal;
  }
  out[0] = c;
  return {};
}

// Writes one conversion's characters at out, blanks around them already
// there; returns what keeps the field from being written, if anything.
// The field is known when this is compiled, so that a line is written
// without a choice made at each field.
template <record_field f>
std::string_view put_field(const system_record &r, int width, int format,
                           char *out) {
  constexpr std::string_view hex_refusal = "column or row outside 0 to 99";
  constexpr std::string_view code_refusal =
      "a base or zone that is neither printable nor a blank";
  constexpr std::string_view digit_refusal =
      "one of the three digits outside 0 to 9";
  using enum record_field;
  if constexpr (f == column) {
    return put_number(r.column, width, out, hex_refusal);
  } else if constexpr (f == row) {
    return put_number(r.row, width, out, hex_refusal);
  } else if constexpr (f == name) {
    if (format == 2 && r.name[0] == '#') {
      return "a name that begins with '#' makes the line a comment";
    }
    return put_text(r.name, out);
  } else if constexpr (f == profile) {
    return put_text(r.profile, out);
  } else if constexpr (f == remarks) {
    return put_text(r.remarks, out);
  } else if constexpr (f == base) {
    return put_code(r.base, out, code_refusal);
  } else if constexpr (f == zone) {
    return put_code(r.zone, out, code_refusal);
  } else if constexpr (f == pair_code) {
    if (!printable_or_blank(r.pair_code[0]) ||
        !printable_or_blank(r.pair_code[1])) {
      return "a pair code that is not two printable characters";
    }
    out[0] = r.pair_code[0];
    out[1] = r.pair_code[1];
  } else if constexpr (f == lead_digit) {
    return put_number(r.lead_digit, width, out, digit_refusal);
  } else if constexpr (f == p_count) {
    return put_number(r.p_count, width, out, digit_refusal);
  } else if constexpr (f == gas_giants) {
    return put_number(r.gas_giants, width, out, digit_refusal);
  } else if constexpr (f == g_flag) {
    if (r.gas_giants != 0 && r.gas_giants != 1) {
      return "format 1 shows 0 or 1 gas giants, no other number";
    }
    out[0] = r.gas_giants == 1 ? 'G' : ' ';
  } else if constexpr (f == p_flag) {
    if (r.p_count != 0 && r.p_count != 1) {
      return "format 1 shows a P count of 0 or 1, no other number";
    }
    out[0] = r.p_count == 1 ? 'P' : ' ';
  }
  return {};
}

}  // namespace

namespace {

// The conversions of a format that write something, and where each
// starts: every one but the separators, which stay blank.
struct placed_field {
  format_field conversion;
  std::size_t start;
};

template <int format, const auto &table>
constexpr auto placed_fields() {
  constexpr std::size_t count = static_cast<std::size_t>(
      std::count_if(table.begin(), table.end(), [](const format_field &c) {
        return c.field != record_field::separator;
      }));
  std::array<placed_field, count> placed{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].field != record_field::separator) {
      placed[n++] = {table[i], conversion_start(format, i)};
    }
  }
  return placed;
}

constexpr auto format1_fields = placed_fields<1, format1_table>();
constexpr auto format2_fields = placed_fields<2, format2_table>();

// Writes the fields into a line of blanks; the first that would not
// read back gives the refusal.  The fields are a format's, known when
// this is compiled, so that each call writes its own kind of field.
template <int format, const auto &fields, std::size_t... I>
void write_fields(const system_record &record, written_line &line,
                  std::index_sequence<I...> /*unused*/) {
  constexpr std::size_t length = format_length(format);
  std::memset(line.bytes.data(), ' ', length);
  std::string_view why;
  // Each field in turn, until one is refused.
  static_cast<void>(((why = put_field<fields[I].conversion.field>(
                          record, fields[I].conversion.width, format,
                          line.bytes.data() + fields[I].start),
                      why.empty()) &&
                     ...));
  if (!why.empty()) {
    line.refusal = why;
    return;
  }
  line.bytes[length] = '\n';
  line.size = length + 1;
}

template <int format, const auto &fields>
void write_fields(const system_record &record, written_line &line) {
  write_fields<format, fields>(record, line,
                               std::make_index_sequence<fields.size()>{});
}

}  // namespace

written_line system2line(const system_record &record, int format) {
  written_line line;
  if (!is_known_version(format)) {
    line.refusal = "no such format";
    return line;
  }
  if (format == 1 && record.lead_digit != 0) {
    line.refusal = "format 1 has no first digit of three";
    return line;
  }
  if (format == 1) {
    write_fields<1, format1_fields>(record, line);
  } else {
    write_fields<2, format2_fields>(record, line);
  }
  return line;
}
