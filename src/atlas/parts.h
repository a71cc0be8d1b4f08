// The sectors that an atlas's files make: each file in a published
// layout is a sector of its own, named by the metadata beside it, by its
// own lines, or by its file name; files in quorin's own formats together
// make one.  More than one sector makes a book.
#ifndef QUORIN_ATLAS_PARTS_H_
#define QUORIN_ATLAS_PARTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "import.h"
#include "metadata.h"
#include "options.h"
#include "sector_data.h"

struct sector_part {
  std::string name;  // the data's, else the first file's name
  // Whether the name is the sector's own: its data's, or the name of the
  // published file that it is, as a book names it; not for quorin's own
  // lists, nor for standard input, which only a book needs a name for.
  bool named = false;
  std::string first_file{};  // as the findings name it
  // What the metadata and the files' own lines tell of it: its names, its
  // place, its borders and routes.
  sector_metadata metadata{};
  system_table data{};  // its published systems' fields
  system_table own{};   // its systems of quorin's own lines, for the trade
  std::string list{};   // its systems, as format 2 lines after the head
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

// The routes of trade of the parts, worked out over all of them together
// as one region, by part; why a part trades apart, said.
std::vector<std::vector<trade_line>> trade_lines_of(
    import_run &run, const std::vector<sector_part> &parts);

#endif  // QUORIN_ATLAS_PARTS_H_
