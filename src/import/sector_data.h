// What a sector's data holds that its list cannot: the names of the
// sector, its subsectors and its allegiances, each system's published
// fields whole, the borders and the routes.  The atlas's prologue reads
// it as PostScript definitions, made here, before the map.
#ifndef QUORIN_IMPORT_SECTOR_DATA_H_
#define QUORIN_IMPORT_SECTOR_DATA_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hex_place.h"
#include "metadata.h"

// A system's fields as published, whole; its bases in today's codes.
// What the maps draw of it by their rules, from the record of its list
// line: its whole name as they show it (in capitals where the record's
// name is), and the letters of its bases that no mark of theirs shows.
struct system_data {
  hex_place hex{};
  std::string name{};
  std::string profile{};
  std::string bases{};
  std::string remarks{};
  std::string zone{};
  std::string pbg{};
  std::string allegiance{};
  std::string stars{};
  std::string importance{};
  std::string economy{};
  std::string culture{};
  std::string nobility{};
  std::string worlds{};
  std::string resources{};
  std::string label{};
  std::string other_bases{};
};

// The systems of a sector's data, one for each hex: a later system in a
// hex takes the place of an earlier one, whose data the prologue would
// not draw, so that however many rows share a hex, one is held.
struct system_table {
  std::vector<system_data> systems{};
  std::vector<std::uint32_t> at{};  // by column * 100 + row: index + 1
};

// Keeps a system, in the place of one in its hex.
void keep_system(system_table &table, system_data system);

// The sector and subsector names that a data file's own lines give.
struct named_in_file {
  std::string sector;
  std::string title;  // a free-text title's, where no line names it
  std::array<std::string, 16> subsectors{};  // by letter, A to P
  std::size_t unlettered = 0;  // names given in order, without a letter
};

// Takes the names that a line gives, as "# Sector: Ostry Deep", "# Name:
// Ostry Deep", "# Subsector A: Selvane", "@SUB-SECTOR A: Selvane SECTOR:
// Ostry Deep" or "@SUB-SECTOR: Selvane SECTOR: Ostry Deep" (the
// subsectors A, B, C ... in order); false when it names nothing.
bool take_name_line(std::string_view line, named_in_file &names);

// Takes the sector's name from a title line of the older layout above
// its rows: "Sector: Ostry Deep", or "Ostry Deep Sector" with or without
// a code after it, as "{Od}"; false when it names nothing.
bool take_title_line(std::string_view line, named_in_file &names);

// The names of a file where its metadata has none.
void name_from_file(sector_metadata &metadata, const named_in_file &names);

// A jump of a route of trade as a sector's data holds it: from a hex of
// the sector to a hex of it or of a sector beside it (a column or row
// beyond 1 to 32, 1 to 40), and the class of its trade.
struct trade_line {
  hex_place from{};
  hex_place to{};
  int trade_class = 0;
  bool operator==(const trade_line &) const = default;
};

// The sector's data as definitions of /sectorData, for the prologue:
// names by letter and code, systems by hex, borders with the sides of
// their regions, routes with their ends placed; and the routes of trade,
// where given, as /tradeRoutes, each jump [c r c2 r2 class].
std::string sector_data_definitions(const sector_metadata &metadata,
                                    const std::vector<system_data> &systems,
                                    const std::vector<trade_line> &trade = {});

#endif  // QUORIN_IMPORT_SECTOR_DATA_H_
