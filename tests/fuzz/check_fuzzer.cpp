// quorin-check on arbitrary bytes: it must not crash, and it must end
// every input with its findings written and nothing left to report.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "check.h"
#include "discard.h"

namespace {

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
  finding_counts counts;
  static const std::unique_ptr<hex_table> hexes = new_hex_table();
  const check_status status =
      check_stream(file, "input", discard(), counts, *hexes);
  std::fclose(file);
  if (status.read_error != 0 || status.write_error != 0) {
    std::abort();
  }
  return 0;
}
