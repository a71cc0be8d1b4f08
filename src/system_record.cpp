#include "system_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "diagnostics.h"
#include "field_scan.h"

int version = 1;

namespace {

// The one record, overwritten by every system line.
system_record parsed;

constexpr std::string_view directive = "#Version: ";

}  // namespace

std::optional<int> directive_version(std::string_view line) {
  if (!line.starts_with(directive)) {
    return std::nullopt;
  }
  // The number after the first word.  It is read wide and saturated to
  // the range of version, so that a huge number is an unknown version and
  // never wraps round to a valid one.
  std::array<char, 81> text{};
  std::copy_n(line.begin(), std::min(line.size(), text.size() - 1),
              text.begin());
  long long value = 0;
  // NOLINTNEXTLINE(cert-err34-c): a number that is not there keeps version
  if (std::sscanf(text.data(), "%*s %lld", &value) != 1) {
    return std::nullopt;
  }
  return static_cast<int>(std::clamp<long long>(
      value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

void scan_format1(std::string_view line, field_span *spans) {
  char g_flag = ' ';
  char p_flag = ' ';
  const std::array<scan_target, count_targets(format1_conversions)> targets = {{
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
  scan_fields<format1_conversions>(line, targets, spans);
  parsed.gas_giants = g_flag == 'G' ? 1 : 0;
  parsed.p_count = p_flag == 'P' ? 1 : 0;
}

void scan_format2(std::string_view line, field_span *spans) {
  const std::array<scan_target, count_targets(format2_conversions)> targets = {{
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
  scan_fields<format2_conversions>(line, targets, spans);
}

// A line as line2system reads it; spans as for scan_fields.
system_record *parse_line(std::string_view line, field_span *spans) {
  if (is_comment(line)) {
    if (const auto number = directive_version(line)) {
      version = *number;
    }
    return nullptr;
  }
  if (version != 1 && version != 2) {
    std::fprintf(stderr, "%s: Unknown input format version number %d.\n",
                 progname, version);
    quit(1);
  }
  // Cleared first, so that the fields the scan does not reach are empty
  // and the texts are terminated after their last place.
  parsed = system_record{};
  if (version == 1) {
    scan_format1(line, spans);
  } else {
    scan_format2(line, spans);
  }
  rem_trail_sp(parsed.name.data());
  rem_trail_sp(parsed.profile.data());
  rem_trail_sp(parsed.remarks.data());
  return &parsed;
}

}  // namespace

bool is_comment(std::string_view line) {
  return line.empty() || line[0] == '#' || line == "\n";
}

system_record *line2system(const char *line) {
  return line2system(std::string_view(line));
}

system_record *line2system(std::string_view line) {
  return parse_line(line, nullptr);
}

system_record *line2system(std::string_view line, line_fields &fields) {
  fields = line_fields{};
  fields.format = version;
  system_record *record = parse_line(line, fields.spans.data());
  while (fields.count < fields.spans.size() &&
         fields.spans[fields.count].end > fields.spans[fields.count].start) {
    ++fields.count;
  }
  return record;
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

std::optional<char> char_after_first(const remarks_text &remarks, char c) {
  for (std::size_t i = 0; i + 1 < remarks.size() && remarks[i] != '\0'; ++i) {
    if (remarks[i] == c) {
      return remarks[i + 1];
    }
  }
  return std::nullopt;
}

bool name_is_emphasised(const system_record &record) {
  if (const auto next = char_after_first(record.remarks, 'H')) {
    return *next == 'i' || *next == 'I';
  }
  return record.profile[4] == '9' || record.profile[4] == 'A';
}
