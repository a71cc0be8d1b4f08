// quorin-check on arbitrary bytes: it must not crash, and it must end
// every input with its findings written and nothing left to report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check.h"

namespace {

// A stream that takes every write and keeps nothing, without a system
// call: the checker flushes each finding, and the target measures the
// checks, not the kernel.
std::FILE *sink() {
  static std::FILE *file =
      fopencookie(nullptr, "w",
                  {nullptr,
                   [](void * /*cookie*/, const char * /*bytes*/,
                      std::size_t n) { return static_cast<ssize_t>(n); },
                   nullptr, nullptr});
  return file;
}

std::FILE *open_bytes(std::string &bytes) {
  if (bytes.empty()) {
    return std::fopen("/dev/null", "r");
  }
  return fmemopen(bytes.data(), bytes.size(), "r");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  std::FILE *file = open_bytes(input);
  check_counts counts;
  const check_status status = check_stream(file, "input", sink(), counts);
  std::fclose(file);
  if (status.read_error != 0 || status.write_error != 0) {
    std::abort();
  }
  return 0;
}
