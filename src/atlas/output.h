// Where the PDF goes.  It is written to a file of its own first and
// reaches its place only when every step has succeeded: a new or regular
// file is replaced by a rename, with the mode and owner of the file it
// replaces (a hard link to that file is not kept: the name gets the new
// file); one that is no regular file (a FIFO, a device) is written in
// place; standard output, and a descriptor named as /dev/stdout or
// /dev/fd/N, get a copy, written where the descriptor stands, so that a
// file opened to append is appended to.
#ifndef QUORIN_ATLAS_OUTPUT_H_
#define QUORIN_ATLAS_OUTPUT_H_

#include <optional>
#include <string>
#include <string_view>

enum class output_kind : std::uint8_t { file, in_place, descriptor };

struct output_target {
  output_kind kind = output_kind::descriptor;
  std::string named;   // as the user named it
  std::string path;    // where it goes, a symbolic link followed
  int descriptor = 1;  // the descriptor it goes to, for that kind
  std::string part;    // the file the PDF is written to first
  int fd = -1;         // open on part
};

// The descriptor that a name stands for: 1 for "/dev/stdout", N for
// "/dev/fd/N" and "/proc/self/fd/N"; none for any other name.
std::optional<int> descriptor_named(std::string_view name);

// Decides where the PDF goes and makes the file it is written to first:
// beside the output for a file, in scratch (a directory of this run's
// own) otherwise.  Returns why it cannot, or nothing.
std::optional<std::string> open_output(const std::optional<std::string> &named,
                                       const std::string &scratch,
                                       output_target &target);

// Puts the PDF in its place; returns why it could not, or nothing.
std::optional<std::string> commit_output(output_target &target);

// Removes the file written first, leaving the output as it was.
void discard_output(output_target &target);

#endif  // QUORIN_ATLAS_OUTPUT_H_
