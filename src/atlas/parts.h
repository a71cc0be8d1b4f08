// The sectors that an atlas's files make: each file in a published
// layout is a sector of its own, named by the metadata beside it or by
// its file name; files in quorin's own formats together make one.  More
// than one sector makes a book.
#ifndef QUORIN_ATLAS_PARTS_H_
#define QUORIN_ATLAS_PARTS_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import.h"
#include "options.h"

struct sector_part {
  std::string name;  // the metadata's, else the first file's name
  bool named_by_metadata = false;
  std::string first_file{};                       // as the findings name it
  std::optional<std::pair<long, long>> place{};   // x to the right, y down
  std::array<std::string, 16> subsector_names{};  // by letter, A to P
  std::string list{};  // its systems, as format 2 lines after the head
  std::size_t systems = 0;
};

struct gathered_parts {
  std::vector<sector_part> parts;
  bool left_out = false;  // a file was not made a sector of the book
  bool failed = false;    // a lone file could not be read: no atlas
};

// Converts every file of the options into the parts, with the run's
// findings; files that cannot be a sector of a book are left out, each
// with an error that says why.
gathered_parts gather_parts(import_run &run, const atlas_options &options);

#endif  // QUORIN_ATLAS_PARTS_H_
