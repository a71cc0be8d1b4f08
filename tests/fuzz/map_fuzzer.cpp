// Drives the whole program with arbitrary bytes.  The first byte picks the
// output mode, the next two give the length of the template (or, in the
// PostScript mode, the prologue) that follows, and the rest is standard
// input.  The target links in a quit() of its own, in place of the
// library's, that throws back to it: a run that would end the process
// (an unknown version, a template too large) ends here instead, and the
// fuzzer goes on with the same code that a user runs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "ascii_page.h"
#include "diagnostics.h"
#include "for_tests.h"
#include "output_buffer.h"
#include "postscript.h"
#include "quorin.h"
#include "system_record.h"

namespace {

struct quit_signal {
  int status;
};

// A read stream over bytes; fmemopen refuses an empty buffer.
std::FILE *open_bytes(std::string &bytes) {
  if (bytes.empty()) {
    return std::fopen("/dev/null", "r");
  }
  return fmemopen(bytes.data(), bytes.size(), "r");
}

struct closing {
  std::FILE *file;
  ~closing() {
    if (file != nullptr) {
      std::fclose(file);
    }
  }
};

std::FILE *sink() {
  static std::FILE *file = std::fopen("/dev/null", "w");
  return file;
}

}  // namespace

void quit(int status) {
  out_flush_quietly();
  throw quit_signal{status};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const int mode = data[0] & 1;
  std::size_t file_size = std::size_t{data[1]} | std::size_t{data[2]} << 8;
  if (file_size > size - 3) {
    file_size = size - 3;
  }
  const char *bytes = reinterpret_cast<const char *>(data);
  std::string file_bytes(bytes + 3, file_size);
  std::string input(bytes + 3 + file_size, size - 3 - file_size);

  progname = "quorin";
  version = 1;
  out_set_file(sink());
  closing file{open_bytes(file_bytes)};
  closing in{open_bytes(input)};
  try {
    if (mode == 0) {
      ascii_load(file.file, "./quorin.hex");
    } else {
      ps_copy_prologue(file.file, "./quorin.pro");
    }
    run_lines(in.file, "stdin", output[static_cast<std::size_t>(mode)]);
    output[static_cast<std::size_t>(mode)].finish();
  } catch (const quit_signal &) {
  }
  return 0;
}
