// Builders for input lines in the two fixed-column formats.
#ifndef QUORIN_TESTS_TEST_LINES_H_
#define QUORIN_TESTS_TEST_LINES_H_

#include <cstdio>
#include <string>

// Every field has a default, so a caller sets just those it cares about and hands the struct to
// either builder, which pads them into one newline-ended line.
struct system_fields {
  int column = 1;
  int row = 1;
  std::string name = "Alpha";
  std::string profile = "A788899-C";
  char base = ' ';
  std::string remarks = "";
  std::string pair = "Qn";
  char zone = ' ';
  char g_flag = ' ';
  char p_flag = ' ';
  std::string group = "000";
};

inline std::string format1_line(const system_fields &f) {
  char line[128];
  // Widths are minimums, not limits: a 20-character name shifts all later columns right by two.
  std::snprintf(line, sizeof line,
                "%02d%02d %-18s %-9s %c %-15s %-2s %c %c%c\n", f.column, f.row,
                f.name.c_str(), f.profile.c_str(), f.base, f.remarks.c_str(),
                f.pair.c_str(), f.zone, f.g_flag, f.p_flag);
  return line;
}

inline std::string format2_line(const system_fields &f) {
  char line[128];
  // Name comes first here, yet profile still starts at offset 24 (18+1+4+1); g_flag and p_flag are
  // not written.
  std::snprintf(line, sizeof line,
                "%-18s %02d%02d %-9s %c %-15s %-3s %-2s %c\n", f.name.c_str(),
                f.column, f.row, f.profile.c_str(), f.base, f.remarks.c_str(),
                f.group.c_str(), f.pair.c_str(), f.zone);
  return line;
}

#endif  // QUORIN_TESTS_TEST_LINES_H_
