// What Ghostscript says as it writes the PDF: its standard error, passed
// on to ours and read for its first error line and the pages that the
// prologue reports; and how a child ended, in words.
#ifndef QUORIN_ATLAS_GHOSTSCRIPT_H_
#define QUORIN_ATLAS_GHOSTSCRIPT_H_

#include <cstddef>
#include <optional>
#include <string>

// What Ghostscript said on its standard error: its first error line,
// and the pages that the prologue reports.
struct ghostscript_said {
  std::string error;
  std::optional<std::size_t> pages;
};

// Passes Ghostscript's standard error (fd) on to ours as it comes (the
// prologue's progress is in it), but for the prologue's report, and keeps
// what it says; closes fd at its end.
void hear_ghostscript(int fd, ghostscript_said &said);

// Whether a PDF, open on fd, ends with its trailer.
bool ends_with_trailer(int fd);

// "it ended with status 1", "it was ended by signal 9 (Killed)", of a
// child's status as wait_child gives it.
std::string ending_of(int status);

#endif  // QUORIN_ATLAS_GHOSTSCRIPT_H_
