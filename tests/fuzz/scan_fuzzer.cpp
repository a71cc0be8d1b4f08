// The field scanner against the C library: any line of up to 80 bytes,
// read by both formats, must give the same record as sscanf gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../sscanf_oracle.h"
#include "system_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  char line[81];
  std::size_t n = size < 80 ? size : 80;
  std::memcpy(line, data, n);
  line[n] = '\0';
  if (line[0] == '\0' || line[0] == '#' || std::strcmp(line, "\n") == 0) {
    return 0;
  }
  for (int format = 1; format <= 2; ++format) {
    const system_record oracle = sscanf_record(line, format);
    version = format;
    const system_record *ours = line2system(line);
    if (ours == nullptr || !same_record(*ours, oracle)) {
      std::abort();
    }
  }
  return 0;
}
