// Failures end the process where they are met: a message on standard
// error, then exit status 1.  Everything that ends the run goes through
// quit(), so that output already buffered still reaches standard output.
#ifndef QUORIN_DIAGNOSTICS_H_
#define QUORIN_DIAGNOSTICS_H_

// The invocation name, argv[0]; every message that names the program
// uses it.
extern const char *progname;

// Flushes what standard output still holds and ends the run with status.
// It is alone in its file, so that a fuzz target can link in one of its
// own that goes back to the target instead of ending the process.
[[noreturn]] void quit(int status);

// "name: system text" as perror writes it, then quit(1).
[[noreturn]] void fail_errno(const char *name);

#endif  // QUORIN_DIAGNOSTICS_H_
