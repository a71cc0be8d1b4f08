// The metadata file that comes with published sector data, NAME.xml
// beside NAME.tab: what the data's rows cannot say of the sector, its
// name, its place among the sectors, and its subsectors' names.
#ifndef QUORIN_IMPORT_METADATA_H_
#define QUORIN_IMPORT_METADATA_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "borders.h"
#include "findings.h"
#include "stylesheet.h"

// An allegiance's name, by its code.
struct allegiance_name {
  std::string code{};
  std::string name{};
};

// A border round an allegiance's region: its closed path of hexes, and
// the label that names it, at a hex of its own.
struct published_border {
  std::string allegiance{};
  std::string label{};
  std::optional<hex_place> label_at{};
  bool show_label = true;
  std::string colour{};  // as published, as "#FF0000" or "red"
  std::vector<hex_place> path{};
  // How it is drawn: its own colour, style and width over the
  // stylesheet's, the colour as it shows on white paper.
  line_look look{};
  std::size_t line = 0;  // where the metadata gives it, from 1
};

// A route between two hexes; an end may lie in a neighbouring sector,
// offset by whole sectors (x to the right, y downward).
struct published_route {
  hex_place start{};
  hex_place end{};
  int start_x = 0, start_y = 0;
  int end_x = 0, end_y = 0;
  std::string type{};
  std::string allegiance{};
  std::string colour{};
  line_look look{};  // as a border's
  std::size_t line = 0;
};

struct sector_metadata {
  // The first Name without a language, else the first Name, or empty.
  std::string name;
  // The sector's place: x grows to the right, y downward.
  std::optional<long> x;
  std::optional<long> y;
  std::array<std::string, 16> subsectors{};  // by letter, A to P, as name
  std::vector<allegiance_name> allegiances;
  std::vector<published_border> borders;
  std::vector<published_route> routes;
};

// What the metadata says that is drawn otherwise than it says: each
// kind once, at its first place, with the count.
struct metadata_note {
  std::size_t line = 0;
  std::string text{};
};

// The metadata read, or why not: where the XML is not well-formed, its
// line and column from 1, and the parser's words for it.
struct metadata_reading {
  std::optional<sector_metadata> metadata;
  std::size_t line = 0;
  std::size_t column = 0;
  std::string error;
  std::vector<metadata_note> notes{};
};

// Reads the metadata in an XML text.
metadata_reading read_metadata(std::string_view xml);

// The most bytes that a metadata file may hold: the published ones hold
// less than a megabyte, and one without an end (a device, a stream) is
// none.
constexpr std::size_t metadata_max = std::size_t{64} << 20;

// What was read of a data file's metadata: the metadata, or none; and
// whether that is a failure of the run (an error was said), not only a
// warning.
struct metadata_found {
  std::optional<sector_metadata> metadata;
  bool failed = false;
};

// Reads the metadata file at path, of the data file named data_name,
// with a note that names it and its own notes.  None, with a warning,
// where it is not well-formed XML, or cannot be read and was not named
// (named: the user named it, and then that is an error); none, with an
// error, where it holds more than metadata_max bytes.
metadata_found read_metadata_file(const std::string &path,
                                  std::string_view data_name, bool named,
                                  file_findings &findings);

// The metadata of a data file: the file named, or else the one beside
// it, where there is one (none beside standard input, "-"); its notes,
// warnings and errors go to out and counts.
metadata_found metadata_for(std::string_view data_file,
                            const std::optional<std::string> &named,
                            std::FILE *out, finding_counts &counts);

// A file's path without its extension: "maps/ostry" for "maps/ostry.tab";
// a name that begins with its only dot has none.
std::string_view without_extension(std::string_view path);

// A sector's name by its file, where nothing else names it: "Quillon
// Reach" for "maps/Quillon Reach.tab", "standard input" for "-".
std::string file_stem(std::string_view path);

// The metadata file of a data file: its name with ".xml" for its
// extension, "Quillon Reach.xml" for "Quillon Reach.tab".
std::string metadata_path(std::string_view data_path);

#endif  // QUORIN_IMPORT_METADATA_H_
