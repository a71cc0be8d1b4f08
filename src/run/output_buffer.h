// Standard output, written in large blocks.  A write that fails (a full
// disk, a closed descriptor) ends the run with "progname: system text"
// and status 1, so that a lost map is never reported as success.
#ifndef QUORIN_RUN_OUTPUT_BUFFER_H_
#define QUORIN_RUN_OUTPUT_BUFFER_H_

#include <cstdio>
#include <string_view>

// Appends bytes to the output, zero bytes included.
void out_write(std::string_view bytes);

// Hands everything buffered to the stream and flushes it; fails as above.
void out_flush();

// The same on the way out of a failed run: a second failure is not
// reported over the first.
void out_flush_quietly();

// Where the output goes, for the tests and fuzz targets that catch it:
// standard output when file is null.
void out_set_file(std::FILE *file);

#endif  // QUORIN_RUN_OUTPUT_BUFFER_H_
