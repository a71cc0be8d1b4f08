// The worlds of a sector as the trade sees them, and the routes that it
// takes between them as the sector's data draws them.
#ifndef QUORIN_IMPORT_TRADE_WORLDS_H_
#define QUORIN_IMPORT_TRADE_WORLDS_H_

#include <vector>

#include "hex_place.h"
#include "sector_data.h"
#include "system_record.h"
#include "trade_rules.h"

// A system of a line of quorin's own formats as published data would
// give it: its one base code spelt as today's letters ("NS" for 'A'), its
// name as the maps draw it.
system_data data_of_record(const system_record &r);

// A system as the trade sees it, its sector placed offset sectors to the
// right and downward of the region's first.
trade_world trade_world_of(const system_data &s, int offset_x, int offset_y);

// The routes of trade between the systems of one sector, each jump whose
// trade has a class, the busiest first, over jumps of up to max_jump.
std::vector<trade_line> sector_trade_lines(
    const std::vector<system_data> &systems, int max_jump);

#endif  // QUORIN_IMPORT_TRADE_WORLDS_H_
