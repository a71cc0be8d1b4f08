/*
 * Keeps the name that messages print, and ends the run on a system error.
 */
#include "diagnostics.h"

#include <cstdio>

const char *progname = "";

void fail_errno(const char *name) {
  std::perror(name);
  quit(1);
}
