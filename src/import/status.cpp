// The status at the end of a run of the importer's, or of a program
// that reads files through it, once its output is whole.
#include <cerrno>
#include <cstdio>
#include <string>

#include "findings.h"
#include "import.h"

int end_status(import_run &run, bool failed) {
  const std::string counts = counts_line(run.counts);
  errno = 0;
  if ((!counts.empty() && std::fputs(counts.c_str(), run.err) == EOF) ||
      std::fflush(run.err) != 0 || std::ferror(run.err) != 0 ||
      run.findings_error != 0) {
    return 2;
  }
  if (failed) {
    return 2;
  }
  return run.skipped ? 1 : 0;
}
