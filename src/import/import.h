// quorin-import: sector data in any layout that it reads, converted into
// one list of format 2 lines that the maps read as the data means.  Each
// file is read in one pass, row by row.
#ifndef QUORIN_IMPORT_IMPORT_H_
#define QUORIN_IMPORT_IMPORT_H_

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "findings.h"
#include "hex_table.h"
#include "layouts.h"
#include "line_reader.h"
#include "published_rows.h"
#include "sector_data.h"
#include "selection.h"

// What a run keeps from file to file.
struct import_run {
  std::FILE *out = nullptr;     // the list, or
  std::string *list = nullptr;  // the list in a buffer of the caller's
  std::FILE *err = nullptr;     // the findings
  finding_counts counts{};
  bool skipped = false;     // a row could not be converted
  std::size_t systems = 0;  // written into the list
  // errno of a failed write: of the list, which ends the run, and of the
  // findings, which does not: the list is converted in full whatever
  // they meet.
  int write_error = 0;
  int findings_error = 0;
  std::unique_ptr<hex_table> hexes = new_hex_table();
  std::unique_ptr<hex_table> sector_hexes{};  // a sector file's, when apart
  std::optional<layout> told{};               // the last file's layout
  // Where wanted, for the atlas: each system's published fields, and the
  // names that the files' own lines give.
  system_table *data = nullptr;
  named_in_file *names = nullptr;
  // Where wanted, for the trade: the systems of quorin's own lines, as
  // published data would give them.
  system_table *own_data = nullptr;
  // The list is for a book that draws the data beside it: the notes say
  // what the book loses, not what the list cannot hold.
  bool for_book = false;
  std::unique_ptr<line_reader> reader = std::make_unique<line_reader>();
  std::array<char, std::size_t{1} << 16> block{};  // the list, not yet written
  std::size_t used = 0;
};

// Writes "#Version: 2", the head of the list.
void start_list(import_run &run);

// Writes out what the list holds so far.
void flush_list(import_run &run);

enum class import_status : std::uint8_t {
  done,
  untold,      // the layout cannot be told
  no_systems,  // no line is read as a system
  read_error,  // errno in the reader
};

// Converts the lines of a descriptor, named name in the findings, into
// the list.
import_status import_file(import_run &run, const char *name, int fd,
                          const import_options &options);

// Converts a file named by its path, or standard input for "-"; false,
// with a message on standard error, when it cannot be read, its layout
// cannot be told, or none of its lines is read as a system.
bool import_path(import_run &run, const char *path,
                 const import_options &options);

// Writes a finding of a whole file, at its first line, and counts it; a
// failed write fails the run by its status.
void say_of_file(import_run &run, const std::string &file, finding_level level,
                 std::string_view text);

// The status of a run whose output is whole: the line of counts written
// on its findings' stream, then 2 where they could not all be written or
// a file failed, 1 where rows were skipped, else 0.
int end_status(import_run &run, bool failed);

#endif  // QUORIN_IMPORT_IMPORT_H_
