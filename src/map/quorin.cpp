/*
 * Chooses a row of the output table and drives standard input through its functions. run_lines
 * cuts the input into pieces, has line2system make a record of each, and passes that record to the
 * row's map. The row's init runs before the first piece and its finish after the last.
 */
#include "quorin.h"

#include <cerrno>

#include "ascii_hex.h"
#include "ascii_page.h"
#include "diagnostics.h"
#include "for_tests.h"
#include "piece_reader.h"
#include "postscript.h"
#include "system_record.h"

const std::array<output_mode, 2> output = {{
    {'a', ascii_init, ascii_map, ascii_finish},
    {'p', ps_init, ps_map, ps_finish},
}};

namespace {

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: %s [ -ascii | -postscript ]\n", progname);
  quit(1);
}

piece_reader input_reader;

}  // namespace

int get_mode(int argc, char **argv) {
  if (argc < 2) {
    return 0;
  }
  const char *arg = argv[1];
  if (arg[0] != '-') {
    usage();
  }
  // Only the character after the dash counts: "-p" and "-postscript" both give row 1. A lone "-"
  // matches no key.
  for (std::size_t i = output.size(); i-- > 0;) {
    if (output[i].key == arg[1]) {
      return static_cast<int>(i);
    }
  }
  usage();
}

void run_lines(std::FILE *input, const char *name, const output_mode &mode) {
  start_reading(input_reader, input);
  for (piece p = take_piece(input_reader); !p.bytes.empty();
       p = take_piece(input_reader)) {
    // A null record means nothing to draw for this piece.
    if (system_record *record =
            line2system(std::string_view(p.bytes.data(), p.text_length))) {
      mode.map(*record);
    }
  }
  if (input_reader.error != 0) {
    errno = input_reader.error;
    fail_errno(name);
  }
}

void quorin_main(int argc, char **argv) {
  // Set before get_mode, whose usage message prints it.
  progname = argc > 0 && argv[0] != nullptr ? argv[0] : "quorin";
  const output_mode &mode =
      output[static_cast<std::size_t>(get_mode(argc, argv))];
  mode.init();
  run_lines(stdin, "stdin", mode);
  mode.finish();
  quit(0);
}
