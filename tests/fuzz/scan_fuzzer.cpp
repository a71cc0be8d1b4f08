// The field scanner against the C library: any line of up to 80 bytes,
// read by both formats, must give the same record as sscanf gives, each
// field read from the same characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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
    field_spans spans;
    const parsed_line ours = parse_line(line, format, &spans);
    if (ours.kind != line_kind::system || !same_record(ours.record, oracle)) {
      std::abort();
    }
    // And each conversion took its characters where sscanf takes them.
    const std::vector<field_span> expected = sscanf_spans(line, format);
    if (spans.count != expected.size()) {
      std::abort();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (spans.spans[i].start != expected[i].start ||
          spans.spans[i].end != expected[i].end) {
        std::abort();
      }
    }
  }
  return 0;
}
