// Entry points that only the tests, the fuzz targets and the benchmarks
// use: the steps of a run on streams that they open themselves (and
// output into a stream of their own, by output_buffer.h).
#ifndef QUORIN_FOR_TESTS_H_
#define QUORIN_FOR_TESTS_H_

#include <cstdio>

struct output_mode;

// Loads an open template stream into a cleared page; name is for the
// messages.
void ascii_load(std::FILE *file, const char *name);

// Copies an open prologue stream byte for byte; name is for the message.
void ps_copy_prologue(std::FILE *file, const char *name);

// Hands every line of input to the parser and every record to mode's
// map; a read error ends the run with "name: system text".
void run_lines(std::FILE *input, const char *name, const output_mode &mode);

#endif  // QUORIN_FOR_TESTS_H_
