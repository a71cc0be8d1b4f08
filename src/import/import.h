// quorin-import: sector data in any layout that it reads, converted into
// one list of format 2 lines that the maps read as the data means.
#ifndef QUORIN_IMPORT_IMPORT_H_
#define QUORIN_IMPORT_IMPORT_H_

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "layouts.h"

// A rectangle of hexes, "0911-1620": columns 9 to 16, rows 11 to 20.
struct hex_range {
  int first_column;
  int first_row;
  int last_column;
  int last_row;
};
std::optional<hex_range> parse_hexes(std::string_view text);

struct import_options {
  std::optional<layout> from;     // the layout told, not guessed
  std::optional<char> subsector;  // A to P
  std::optional<hex_range> hexes;
};

// What a run keeps from file to file.
struct import_run {
  std::FILE *out;  // the list
  std::FILE *err;  // the findings
  check_counts counts;
  bool skipped = false;  // a row could not be converted
  // The findings of the file being converted, written out when it is
  // done: it was read whole before its first row, so nothing waits on
  // them.
  std::string findings;
  int write_error = 0;  // errno of a failed write, of either stream
  // The first system of each hex: where it came from, and its name.
  struct taken {
    std::string where;
    std::string name;
  };
  std::map<int, taken> hexes;
};

// Writes out the findings held so far.
void write_findings(import_run &run);

// Writes "#Version: 2", the head of the list.
void start_list(import_run &run);

// Converts the bytes of one file, named name in the findings, into the
// list; false when its layout cannot be told.
bool import_file(import_run &run, const char *name, std::string_view bytes,
                 const import_options &options);

#endif  // QUORIN_IMPORT_IMPORT_H_
