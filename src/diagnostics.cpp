/*
 * Both ways of ending here meet in quit, which empties the output buffer first, then hands the
 * status to the installed hook or std::exit.
 */
#include "diagnostics.h"

#include <cstdio>
#include <cstdlib>

#include "output_buffer.h"

const char *progname = "";

namespace {
quit_hook installed_hook = nullptr;
}

void set_quit_hook(quit_hook hook) {
  installed_hook = hook;
}

void quit(int status) {
  if (status == 0) {
    out_flush();
  } else {
    out_flush_quietly();
  }
  if (installed_hook != nullptr) {
    installed_hook(status);
  }
  std::exit(status);
}

void fail_errno(const char *name) {
  std::perror(name);
  quit(1);
}
