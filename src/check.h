// quorin-check: reads a list of systems as the map reads it, piece by
// piece with line2system, and tells which lines the map will misread:
// where, and what the map will make of them.  Diagnostics go to the
// output buffer in the form "FILE:LINE:COLUMN: warning: TEXT", lines and
// columns counted from 1, columns in bytes as the map counts them.
#ifndef QUORIN_CHECK_H_
#define QUORIN_CHECK_H_

#include <cstddef>
#include <cstdio>

// What the checks of a run have found so far.
struct check_counts {
  std::size_t notes = 0;
  std::size_t warnings = 0;
  std::size_t errors = 0;
};

// Checks one input, named name in the diagnostics, from its first line
// with the format version of a new run.  Findings of one kind beyond the
// first check_shown_max of a file are counted but not shown, and a note
// at its end says how many there were.
constexpr std::size_t check_shown_max = 100;
void check_stream(std::FILE *file, const char *name, check_counts &counts);

#endif  // QUORIN_CHECK_H_
