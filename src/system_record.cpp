#include "system_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "diagnostics.h"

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

void scan_format1(const char *line) {
  char g_flag = ' ';
  char p_flag = ' ';
  std::sscanf(line, format1, &parsed.column, &parsed.row, parsed.name.data(),
              parsed.profile.data(), &parsed.base, parsed.remarks.data(),
              parsed.pair_code.data(), &parsed.zone, &g_flag, &p_flag);
  parsed.gas_giants = g_flag == 'G' ? 1 : 0;
  parsed.p_count = p_flag == 'P' ? 1 : 0;
}

void scan_format2(const char *line) {
  std::sscanf(line, format2, parsed.name.data(), &parsed.column, &parsed.row,
              parsed.profile.data(), &parsed.base, parsed.remarks.data(),
              &parsed.lead_digit, &parsed.p_count, &parsed.gas_giants,
              parsed.pair_code.data(), &parsed.zone);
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
  if (version == 1) {
    scan_format1(line);
  } else {
    scan_format2(line);
  }
  parsed.name.back() = '\0';
  parsed.profile.back() = '\0';
  parsed.remarks.back() = '\0';
  rem_trail_sp(parsed.name.data());
  rem_trail_sp(parsed.profile.data());
  rem_trail_sp(parsed.remarks.data());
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

world_kind world_of(const system_record &record) {
  if (record.profile[1] == '0') {
    return world_kind::asteroids;
  }
  if (record.profile[3] == '0') {
    return world_kind::desert;
  }
  return world_kind::liquid;
}

bool has_naval_base(char base) {
  return base == 'N' || base == 'A' || base == 'B';
}
bool has_naval_depot(char base) {
  return base == 'D';
}
bool has_scout_base(char base) {
  return base == 'S' || base == 'A';
}
bool has_scout_way_station(char base) {
  return base == 'W' || base == 'B';
}
