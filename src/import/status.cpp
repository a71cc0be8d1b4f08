// What a run of the importer's, or of a program that reads files
// through it, says of whole files, and its status at the end once its
// output is whole.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "findings.h"
#include "import.h"

void say_of_file(import_run &run, const std::string &file, finding_level level,
                 std::string_view text) {
  file_findings f{.name = file.c_str(), .out = run.err, .counts = &run.counts};
  write_finding(f, level, 1, 1, text);
  count_level(run.counts, level);
  if (run.findings_error == 0) {
    run.findings_error = f.write_error;
  }
}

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
