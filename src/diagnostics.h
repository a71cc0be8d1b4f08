// Failures end the process where they are met: a message on standard
// error, then exit status 1.  Everything that ends the run goes through
// quit(), so that output already buffered still reaches standard output,
// and so that a caller that goes on (a test harness, quorin-check after a
// file it cannot read) can catch the ending instead of dying.
#ifndef QUORIN_DIAGNOSTICS_H_
#define QUORIN_DIAGNOSTICS_H_

// The invocation name, argv[0]; every message that names the program
// uses it.
extern const char *progname;

// Called by quit() in place of ending the process, when set.  It must not
// return: it throws.
using quit_hook = void (*)(int status);
void set_quit_hook(quit_hook hook);

// Flushes what standard output still holds and ends the run with status.
[[noreturn]] void quit(int status);

// "name: system text" as perror writes it, then quit(1).
[[noreturn]] void fail_errno(const char *name);

#endif  // QUORIN_DIAGNOSTICS_H_
