#include "system_record.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "diagnostics.h"

int version = 1;

namespace {

system_record record;

constexpr std::string_view directive = "#Version: ";

bool is_comment(const char *line) {
  return line[0] == '#' || line[0] == '\0' ||
         (line[0] == '\n' && line[1] == '\0');
}

void read_directive(const char *line) {
  int value = 0;
  if (std::sscanf(line, "%*s %d", &value) == 1) {
    version = value;
  }
}

void scan_format1(const char *line) {
  char g_flag = ' ';
  char p_flag = ' ';
  std::sscanf(line, format1, &record.column, &record.row, record.name.data(),
              record.profile.data(), &record.base, record.remarks.data(),
              record.pair_code.data(), &record.zone, &g_flag, &p_flag);
  record.gas_giants = g_flag == 'G' ? 1 : 0;
  record.p_count = p_flag == 'P' ? 1 : 0;
}

void scan_format2(const char *line) {
  std::sscanf(line, format2, record.name.data(), &record.column, &record.row,
              record.profile.data(), &record.base, record.remarks.data(),
              &record.lead_digit, &record.p_count, &record.gas_giants,
              record.pair_code.data(), &record.zone);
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
  record = system_record{};
  if (version == 1) {
    scan_format1(line);
  } else {
    scan_format2(line);
  }
  record.name.back() = '\0';
  record.profile.back() = '\0';
  record.remarks.back() = '\0';
  rem_trail_sp(record.name.data());
  rem_trail_sp(record.profile.data());
  rem_trail_sp(record.remarks.data());
  return &record;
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
