// What every program of quorin's own does at its edges: messages that
// name it, its version, its help on standard output, a write that fails.
#ifndef QUORIN_PROGRAM_H_
#define QUORIN_PROGRAM_H_

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The version of the programs, as the build gives it.
std::string_view quorin_version();

// A text with the invocation name for each "%s" in it, as a usage has it.
std::string with_program_name(std::string_view text);

// "progname: text" on a stream; the errno of a failed write, or 0.
int say_to(std::FILE *out, std::string_view text);

// "progname: text" on standard error.
void say(std::string_view text);

// "progname: what: system text" on standard error.
void complain(const char *what, int error);

// A file that a program reads, as its arguments name it: "-" is standard
// input, named "<stdin>" in messages.
struct opened_input {
  int fd = -1;
  const char *name = "";
  bool standard = false;
};

// Opens a file to read; none, with "progname: name: system text" said,
// where it cannot be opened or is a directory.
std::optional<opened_input> open_input(const char *path);

// Closes it, unless it is standard input.
void close_input(const opened_input &input);

// Output that cannot be written ends the run with status 2: nothing more
// can be said.
[[noreturn]] void fail_write(int error);

// Writes text to standard output for --help or --version and ends the
// run with status 0, or with fail_write where it cannot be written.
[[noreturn]] void print_and_exit(std::string_view text);

// "quorin-import 0.1.0\n", by the invocation name.
void print_version_and_exit();

#endif  // QUORIN_PROGRAM_H_
