#include "system_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "diagnostics.h"
#include "field_scan.h"

int version = 1;

namespace {

// The one record, overwritten by every system line.
system_record parsed;

constexpr std::string_view directive = "#Version: ";

bool is_comment(const char *line) {
  return line[0] == '#' || line[0] == '\0' ||
         (line[0] == '\n' && line[1] == '\0');
}

// The number after the first word.  It is read wide and saturated to the
// range of version, so that a huge number is an unknown version and never
// wraps round to a valid one.
void read_directive(const char *line) {
  long long value = 0;
  // NOLINTNEXTLINE(cert-err34-c): a number that is not there keeps version
  if (std::sscanf(line, "%*s %lld", &value) == 1) {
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
  scan_fields_unrolled<format1_conversions>(line, targets);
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
  scan_fields_unrolled<format2_conversions>(line, targets);
}

// Terminates a scanned field after its last place and removes trailing
// blanks, as rem_trail_sp does; a field holds no zero byte before its
// cleared tail, so the text ends where the zeros begin.
template <std::size_t N>
void trim_field(std::array<char, N> &field) {
  std::size_t n = N - 1;
  field[n] = '\0';
  while (n > 0 && field[n - 1] == '\0') {
    --n;
  }
  while (n > 0 && field[n - 1] == ' ') {
    field[--n] = '\0';
  }
}

}  // namespace

system_record *line2system(const char *line) {
  if (is_comment(line)) {
    if (std::strncmp(line, directive.data(), directive.size()) == 0) {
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
  const std::string_view text(line);
  if (version == 1) {
    scan_format1(text);
  } else {
    scan_format2(text);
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
  if (const char *h = std::strchr(record.remarks.data(), 'H')) {
    return h[1] == 'i' || h[1] == 'I';
  }
  return record.profile[4] == '9' || record.profile[4] == 'A';
}
