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

// Writes a text of a line read in its fixed columns into its field as
// the scan, the clearing of the record and the trimming together leave
// it: the text less its trailing blanks, then zeros to the end of the
// field.  The text lies in a padded line, so it is read in two 16-byte
// loads that may run past its end, and written with no loop.
template <std::size_t N>
void store_text(std::array<char, N> &field, std::string_view text) {
  static_assert(N >= 8 && N <= 32);
#if defined(__SSE2__)
  const __m128i lo =
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data()));
  const __m128i hi =
      _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + 16));
  const __m128i blank = _mm_set1_epi8(' ');
  const auto bits = [](__m128i same) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(same));
  };
  const std::uint32_t blanks =
      bits(_mm_cmpeq_epi8(lo, blank)) | bits(_mm_cmpeq_epi8(hi, blank)) << 16;
  const std::uint32_t kept = ~blanks & ((std::uint32_t{1} << text.size()) - 1);
  // One past the last byte kept; the low bit makes the count defined,
  // and branch-free, for a text of blanks only.
  const auto length =
      static_cast<std::uint32_t>(31 - std::countl_zero((kept << 1) | 1));
  const __m128i end = _mm_set1_epi8(static_cast<char>(length));
  const __m128i a =
      _mm_and_si128(lo, _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                     9, 10, 11, 12, 13, 14, 15),
                                       end));
  const __m128i b = _mm_and_si128(
      hi, _mm_cmplt_epi8(_mm_setr_epi8(16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                       26, 27, 28, 29, 30, 31),
                         end));
  char *out = field.data();
  if constexpr (N < 16) {
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out), a);
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out + N - 8),
                     _mm_srli_si128(a, N - 8));
  } else {
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), a);
    if constexpr (N > 16) {
      _mm_storeu_si128(
          reinterpret_cast<__m128i *>(out + N - 16),
          _mm_or_si128(_mm_srli_si128(a, N - 16), _mm_slli_si128(b, 32 - N)));
    }
  }
#else
  field.fill('\0');
  text.copy(field.data(), text.size());
  rem_trail_sp(field.data());
#endif
}

// The first character of a text, or zero for an empty one.  The byte is
// read either way (the line is padded), so that the choice is no branch.
char first_char(std::string_view text) {
  const char c = *text.data();
  return text.empty() ? '\0' : c;
}

void store_pair(std::array<char, 3> &field, std::string_view text) {
  const char *bytes = text.data();  // two are read either way
  const char first = bytes[0];
  const char second = bytes[1];
  field[0] = text.empty() ? '\0' : first;
  field[1] = text.size() < 2 ? '\0' : second;
  field[2] = '\0';
}

template <const auto &list>
constexpr bool fits_padding() {
  return columns_end(list) + 32 <= line_padding;
}

// Format 1 in its columns; the places are those of scan_format1's targets.
bool fill_format1(std::string_view line) {
  static_assert(fits_padding<format1_conversions>());
  column_fields<count_targets(format1_conversions)> f;
  if (!scan_columns<format1_conversions>(line, f)) {
    return false;
  }
  parsed.column = f.numbers[0];
  parsed.row = f.numbers[1];
  store_text(parsed.name, f.texts[2]);
  store_text(parsed.profile, f.texts[3]);
  parsed.base = first_char(f.texts[4]);
  store_text(parsed.remarks, f.texts[5]);
  store_pair(parsed.pair_code, f.texts[6]);
  parsed.zone = first_char(f.texts[7]);
  parsed.lead_digit = 0;
  parsed.gas_giants = first_char(f.texts[8]) == 'G' ? 1 : 0;
  parsed.p_count = first_char(f.texts[9]) == 'P' ? 1 : 0;
  return true;
}

// Format 2 in its columns; the places are those of scan_format2's targets.
bool fill_format2(std::string_view line) {
  static_assert(fits_padding<format2_conversions>());
  column_fields<count_targets(format2_conversions)> f;
  if (!scan_columns<format2_conversions>(line, f)) {
    return false;
  }
  store_text(parsed.name, f.texts[0]);
  parsed.column = f.numbers[1];
  parsed.row = f.numbers[2];
  store_text(parsed.profile, f.texts[3]);
  parsed.base = first_char(f.texts[4]);
  store_text(parsed.remarks, f.texts[5]);
  parsed.lead_digit = f.numbers[6];
  parsed.p_count = f.numbers[7];
  parsed.gas_giants = f.numbers[8];
  store_pair(parsed.pair_code, f.texts[9]);
  parsed.zone = first_char(f.texts[10]);
  return true;
}

}  // namespace

system_record *line2system(const char *line) {
  return line2system(std::string_view(line));
}

system_record *line2system(std::string_view line) {
  if (line.size() >= line_padding) {
    return line2system_padded(line);
  }
  std::array<char, line_padding> padded{};
  line.copy(padded.data(), line.size());
  return line2system_padded(std::string_view(padded.data(), line.size()));
}

system_record *line2system_padded(std::string_view line) {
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
  if (version == 1 ? fill_format1(line) : fill_format2(line)) {
    return &parsed;
  }
  // A line that the columns do not describe: sscanf's rules in full.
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
  // Both rules are worked out and one is chosen, without a jump: whether
  // the remarks hold an 'H' varies from line to line.
  const std::uint32_t h = remark_positions(record.remarks, 'H');
  const auto by_remarks = static_cast<unsigned>(
      (h & (0U - h) & remark_pairs(record.remarks, 'H', 'i')) != 0);
  const char position4 = record.profile[4];
  const unsigned by_profile = static_cast<unsigned>(position4 == '9') |
                              static_cast<unsigned>(position4 == 'A');
  const auto no_h = static_cast<unsigned>(h == 0);
  return (by_remarks | (no_h & by_profile)) != 0;
}

void emphasise_name(system_record &record) {
  if (name_is_emphasised(record)) {
    capitalize(record.name.data());
  }
}

std::uint32_t remark_pairs(const remarks_text &remarks, char c, char next) {
  const auto upper = static_cast<char>(next - 'a' + 'A');
  return remark_positions(remarks, c) & ((remark_positions(remarks, next) |
                                          remark_positions(remarks, upper)) >>
                                         1);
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
