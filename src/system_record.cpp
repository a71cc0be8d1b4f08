#include "system_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "diagnostics.h"
#include "field_scan.h"

int version = 1;

namespace {

// The one record, overwritten by every system line.
system_record parsed;

constexpr std::string_view directive = "#Version: ";

bool is_comment(std::string_view line) {
  return line.empty() || line[0] == '#' || line == "\n";
}

// The number after the first word.  It is read wide and saturated to the
// range of version, so that a huge number is an unknown version and never
// wraps round to a valid one.
void read_directive(std::string_view line) {
  std::array<char, 81> text{};
  line.substr(0, text.size() - 1).copy(text.data(), text.size() - 1);
  long long value = 0;
  // NOLINTNEXTLINE(cert-err34-c): a number that is not there keeps version
  if (std::sscanf(text.data(), "%*s %lld", &value) == 1) {
    version = static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max()));
  }
}

constexpr auto format1_conversions =
    parse_format<count_conversions(format1)>(format1);
constexpr auto format2_conversions =
    parse_format<count_conversions(format2)>(format2);

void scan_format1(std::string_view line) {
  char g_flag = ' ';
  char p_flag = ' ';
  const std::array<scan_target, 10> targets = {{
      {&parsed.column, nullptr},
      {&parsed.row, nullptr},
      {nullptr, parsed.name.data()},
      {nullptr, parsed.profile.data()},
      {nullptr, &parsed.base},
      {nullptr, parsed.remarks.data()},
      {nullptr, parsed.pair_code.data()},
      {nullptr, &parsed.zone},
      {nullptr, &g_flag},
      {nullptr, &p_flag},
  }};
  scan_fields<format1_conversions>(line, targets);
  parsed.gas_giants = g_flag == 'G' ? 1 : 0;
  parsed.p_count = p_flag == 'P' ? 1 : 0;
}

void scan_format2(std::string_view line) {
  const std::array<scan_target, 11> targets = {{
      {nullptr, parsed.name.data()},
      {&parsed.column, nullptr},
      {&parsed.row, nullptr},
      {nullptr, parsed.profile.data()},
      {nullptr, &parsed.base},
      {nullptr, parsed.remarks.data()},
      {&parsed.lead_digit, nullptr},
      {&parsed.p_count, nullptr},
      {&parsed.gas_giants, nullptr},
      {nullptr, parsed.pair_code.data()},
      {nullptr, &parsed.zone},
  }};
  scan_fields<format2_conversions>(line, targets);
}

// The bytes of a word that are neither a blank nor zero, as the high bit
// of each byte: a byte is a blank or zero exactly when it is zero with
// bit 5 cleared.
constexpr std::uint64_t significant_bytes(std::uint64_t word) {
  constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7fULL;
  const std::uint64_t x = word & 0xdfdfdfdfdfdfdfdfULL;
  return (((x & low7) + low7) | x) & ~low7;
}

// Terminates a scanned field after its last place and removes trailing
// blanks, as rem_trail_sp does.  A field holds no zero byte before its
// cleared tail, so its text ends after the last byte that is neither a
// blank nor zero.  The field is read and cleared eight bytes at a time, so
// that trimming costs no loop that depends on the data.
template <std::size_t N>
void trim_field(std::array<char, N> &field) {
  static_assert(N >= 8 && std::endian::native == std::endian::little);
  constexpr std::size_t words = (N + 7) / 8;
  std::array<std::uint64_t, words> w;
  std::size_t end = 0;
  for (std::size_t k = 0; k < words; ++k) {
    const std::size_t at = std::min(8 * k, N - 8);  // the last overlaps
    std::memcpy(&w[k], field.data() + at, 8);
    if (k + 1 == words) {
      w[k] &= ~std::uint64_t{0} >> 8;  // the terminator's place
    }
    // One past the last significant byte of the word, if it has one.
    const std::uint64_t m = significant_bytes(w[k]);
    const std::size_t word_end =
        at + static_cast<std::size_t>(64 - std::countl_zero(m)) / 8;
    end = m != 0 && word_end > end ? word_end : end;
  }
  for (std::size_t k = 0; k < words; ++k) {
    const std::size_t at = std::min(8 * k, N - 8);
    const std::size_t keep = end > at ? std::min<std::size_t>(end - at, 8) : 0;
    const std::uint64_t mask =
        keep == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * keep)) - 1;
    const std::uint64_t word = w[k] & mask;
    std::memcpy(field.data() + at, &word, 8);
  }
}

}  // namespace

system_record *line2system(const char *line) {
  return line2system(std::string_view(line));
}

system_record *line2system(std::string_view line) {
  if (is_comment(line)) {
    if (line.starts_with(directive)) {
      read_directive(line);
    }
    return nullptr;
  }
  if (version != 1 && version != 2) {
    std::fprintf(stderr, "%s: Unknown input format version number %d.\n",
                 progname, version);
    quit(1);
  }
  parsed = system_record{};
  if (version == 1) {
    scan_format1(line);
  } else {
    scan_format2(line);
  }
  trim_field(parsed.name);
  trim_field(parsed.profile);
  trim_field(parsed.remarks);
  return &parsed;
}

void rem_trail_sp(char *text) {
  for (std::size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n) {
    text[n - 1] = '\0';
  }
}

void capitalize(char *text) {
  for (; *text != '\0'; ++text) {
    if (*text >= 'a' && *text <= 'z') {
      *text = static_cast<char>(*text - 'a' + 'A');
    }
  }
}

bool name_is_emphasised(const system_record &record) {
  if (const std::uint32_t h = remark_positions(record.remarks, 'H')) {
    const char next =
        record.remarks[static_cast<std::size_t>(std::countr_zero(h)) + 1];
    return next == 'i' || next == 'I';
  }
  return record.profile[4] == '9' || record.profile[4] == 'A';
}

std::uint32_t remark_positions(const remarks_text &remarks, char c) {
#if defined(__SSE2__)
  const __m128i bytes =
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(remarks.data()));
  const auto bits = [](__m128i same) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(same));
  };
  // The last byte is always the terminator, so there is a zero to find.
  const std::uint32_t zeros = bits(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
  const std::uint32_t before_zero = (zeros & (0U - zeros)) - 1;
  return bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))) & before_zero;
#else
  std::uint32_t found = 0;
  for (std::size_t i = 0; i < remarks.size() && remarks[i] != '\0'; ++i) {
    found |= (remarks[i] == c ? std::uint32_t{1} : 0) << i;
  }
  return found;
#endif
}
