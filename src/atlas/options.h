// What a run of quorin-atlas is asked for, read from its arguments.
#ifndef QUORIN_ATLAS_OPTIONS_H_
#define QUORIN_ATLAS_OPTIONS_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "import.h"

struct atlas_options {
  std::optional<std::string> paper;  // "A4", "Letter" or "common"
  std::optional<std::string> title;
  bool overview_only = false;
  bool one_sector = false;              // the files make one sector, not a book
  std::optional<std::string> metadata;  // the metadata file, not beside
  bool no_metadata = false;
  bool data_pages = true;
  bool allegiances = true;    // each world's code, where there are several
  bool trade_routes = false;  // worked out from the worlds and drawn
  std::array<std::string, 16> subsector_names{};  // by letter, A to P
  std::optional<std::string> output;  // -o; standard output when none
  import_options import;
  std::vector<std::string> files;  // "-" for standard input
  bool help = false;
  bool version = false;
};

// The arguments read, or why they cannot be: a message that names the
// option and what it takes.
struct read_options {
  atlas_options options;
  std::string error;  // empty when the arguments are good
};

read_options read_atlas_arguments(int argc, char **argv);

// The usage text, its first line naming the program.
std::string atlas_usage(const char *program);

#endif  // QUORIN_ATLAS_OPTIONS_H_
