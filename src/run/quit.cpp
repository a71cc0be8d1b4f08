/*
 * Ends the run with the given status once buffered output is flushed.
 */
#include <cstdlib>

#include "diagnostics.h"
#include "output_buffer.h"

void quit(int status) {
  if (status == 0) {
    out_flush();
  } else {
    out_flush_quietly();
  }
  std::exit(status);
}
