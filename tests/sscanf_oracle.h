// The record as the C library's sscanf fills it from a system line, with
// the same format strings, clearing, terminating and trimming as
// line2system, and where it reads each field: the reference that the
// field scanner must match.
#ifndef QUORIN_TESTS_SSCANF_ORACLE_H_
#define QUORIN_TESTS_SSCANF_ORACLE_H_

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "system_record.h"

inline system_record sscanf_record(const char *line, int format) {
  system_record r{};
  if (format == 1) {
    char g_flag = ' ';
    char p_flag = ' ';
    std::sscanf(line, format1, &r.column, &r.row, r.name.data(),
                r.profile.data(), &r.base, r.remarks.data(), r.pair_code.data(),
                &r.zone, &g_flag, &p_flag);
    r.gas_giants = g_flag == 'G' ? 1 : 0;
    r.p_count = p_flag == 'P' ? 1 : 0;
  } else {
    std::sscanf(line, format2, r.name.data(), &r.column, &r.row,
                r.profile.data(), &r.base, r.remarks.data(), &r.lead_digit,
                &r.p_count, &r.gas_giants, r.pair_code.data(), &r.zone);
  }
  r.name.back() = '\0';
  r.profile.back() = '\0';
  r.remarks.back() = '\0';
  rem_trail_sp(r.name.data());
  rem_trail_sp(r.profile.data());
  rem_trail_sp(r.remarks.data());
  return r;
}

inline bool same_record(const system_record &a, const system_record &b) {
  return a.name == b.name && a.column == b.column && a.row == b.row &&
         a.profile == b.profile && a.base == b.base && a.remarks == b.remarks &&
         a.lead_digit == b.lead_digit && a.p_count == b.p_count &&
         a.gas_giants == b.gas_giants && a.pair_code == b.pair_code &&
         a.zone == b.zone;
}

// Where sscanf, conversion by conversion, reads each conversion of a
// format from a line: the spans of those that succeed.
inline std::vector<field_span> sscanf_spans(const char *line, int format) {
  const std::string format_text = format == 1 ? format1 : format2;
  std::vector<field_span> spans;
  std::size_t at = 0;
  for (std::size_t from = 0; from < format_text.size();) {
    const std::size_t next = format_text.find('%', from + 1);
    const std::string one =
        format_text.substr(from,
                           next == std::string::npos ? next : next - from) +
        "%n";
    from = next == std::string::npos ? format_text.size() : next;
    int n = -1;
    std::int32_t number = 0;
    char chars[32];
    if (one.find('*') != std::string::npos) {
      std::sscanf(line + at, one.c_str(), &n);
    } else if (one.find('d') != std::string::npos) {
      std::sscanf(line + at, one.c_str(), &number, &n);
    } else {
      std::sscanf(line + at, one.c_str(), chars, &n);
    }
    if (n < 0) {
      break;
    }
    spans.push_back({at, at + static_cast<std::size_t>(n)});
    at += static_cast<std::size_t>(n);
  }
  return spans;
}

#endif  // QUORIN_TESTS_SSCANF_ORACLE_H_
