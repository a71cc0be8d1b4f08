// The hexes of a sector that a border or a route runs through or beside.
// There the atlas lays the paper's colour under each word before drawing
// it, so that no line crosses it; elsewhere no line can, and the words
// are drawn at once.
#ifndef QUORIN_IMPORT_NEAR_LINES_H_
#define QUORIN_IMPORT_NEAR_LINES_H_

#include <vector>

#include "metadata.h"
#include "sector_data.h"
#include "trade_worlds.h"

// The hexes in the sector on either side of a border's sides, and those
// whose centre lies within a hex's radius of a route, where a word of
// the hex may reach: in the order of column then row, each once.  The
// routes of trade count as the metadata's routes.
std::vector<hex_place> hexes_near_lines(
    const sector_metadata &metadata, const std::vector<trade_line> &trade = {});

#endif  // QUORIN_IMPORT_NEAR_LINES_H_
