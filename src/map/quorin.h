// The driver: the table of output modes, the command line and the run
// loop that hands every input line to the parser and every record to the
// chosen mode.
#ifndef QUORIN_QUORIN_H_
#define QUORIN_QUORIN_H_

#include <array>

#include "system_record.h"

struct output_mode {
  char key;
  void (*init)();
  void (*map)(system_record &record);
  void (*finish)();
};

// Row 0 the text map, row 1 the PostScript map.
extern const std::array<output_mode, 2> output;

// The row chosen by the first argument; a refused argument writes the
// usage message and ends the run.
int get_mode(int argc, char **argv);

// The whole program; returns only through quit().
[[noreturn]] void quorin_main(int argc, char **argv);

#endif  // QUORIN_QUORIN_H_
