// quorin-check: reads a list of systems as the map reads it, piece by
// piece with the map's parser, and tells which lines the map will
// misread: where, and what the map will make of them.  Findings have the
// form "FILE:LINE:COLUMN: warning: TEXT", lines and columns counted from
// 1, columns in bytes as the map counts them.
#ifndef QUORIN_CHECK_H_
#define QUORIN_CHECK_H_

#include <cstddef>
#include <cstdio>

#include "findings.h"
#include "hex_table.h"

// How the check of one input ended.
struct check_status {
  int read_error = 0;   // errno of a read error of the input, or 0
  int write_error = 0;  // errno of a failed write of a finding, or 0
};

// Checks one input, named name in the findings, from its first line with
// the format version of a new run, and writes each finding to out as
// soon as it is found.  Findings of one kind beyond the first shown_max
// of a file are counted but not shown, and a note at its end says how
// many there were.
// The file's first system of each hex is noted in hexes, which is
// cleared first.
check_status check_stream(std::FILE *file, const char *name, std::FILE *out,
                          finding_counts &counts, hex_table &hexes);

#endif  // QUORIN_CHECK_H_
