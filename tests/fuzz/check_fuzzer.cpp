// quorin-check on arbitrary bytes: it must not crash, and for every line
// it must see the fields where the map reads them, which is where sscanf
// reads them, conversion by conversion.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../sscanf_oracle.h"
#include "check.h"
#include "diagnostics.h"
#include "output_buffer.h"
#include "piece_reader.h"
#include "system_record.h"

namespace {

struct quit_signal {};

[[noreturn]] void throw_quit(int /*status*/) {
  throw quit_signal{};
}

std::FILE *sink() {
  static std::FILE *file = std::fopen("/dev/null", "w");
  return file;
}

std::FILE *open_bytes(std::string &bytes) {
  if (bytes.empty()) {
    return std::fopen("/dev/null", "r");
  }
  return fmemopen(bytes.data(), bytes.size(), "r");
}

// Every system line of input, read under the versions that its
// directives set, has the spans of sscanf.
void check_spans(std::string &input) {
  std::FILE *file = open_bytes(input);
  static piece_reader reader;
  start_reading(reader, file, "input");
  version = 1;
  for (piece p = take_piece(reader); !p.bytes.empty(); p = take_piece(reader)) {
    const std::string line(p.bytes.data(), p.text_length);
    if (!is_comment(line) && version != 1 && version != 2) {
      break;  // where the map stops
    }
    line_fields fields;
    if (line2system(line, fields) == nullptr) {
      continue;
    }
    const std::vector<field_span> expected =
        sscanf_spans(line.c_str(), fields.format);
    if (fields.count != expected.size()) {
      std::abort();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (fields.spans[i].start != expected[i].start ||
          fields.spans[i].end != expected[i].end) {
        std::abort();
      }
    }
  }
  std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data,
                                      std::size_t size) {
  std::string input(reinterpret_cast<const char *>(data), size);
  progname = "quorin-check";
  set_quit_hook(throw_quit);
  out_set_file(sink());
  std::FILE *file = open_bytes(input);
  check_counts counts;
  try {
    check_stream(file, "input", counts);
  } catch (const quit_signal &) {
  }
  std::fclose(file);
  check_spans(input);
  return 0;
}
