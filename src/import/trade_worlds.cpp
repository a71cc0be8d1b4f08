/*
 * Turns a record into published data, that data into a world on a region-wide grid, and a sector's
 * systems into trade lines. The lines come from worlds built at offset 0, so their jumps stay
 * within one sector. Jumps whose class is negative are dropped.
 */
#include "trade_worlds.h"

#include <string>

#include "bases.h"
#include "trade_routes.h"

system_data data_of_record(const system_record &r) {
  const base_set kinds = marked_by(r.base);
  std::string bases;
  for (const auto &[has, letter] :
       {std::pair{kinds.naval, 'N'}, std::pair{kinds.scout, 'S'},
        std::pair{kinds.way_station, 'W'}, std::pair{kinds.depot, 'D'}}) {
    if (has) {
      bases += letter;
    }
  }
  const std::string allegiance(r.pair_code.data());
  // the name as the maps draw the record's
  std::string label(r.name.data());
  if (name_is_emphasised(r)) {
    capitalize(label.data());
  }
  // A zone of one blank and an allegiance of two blanks both become empty strings.
  return {.hex = {r.column, r.row},
          .name = r.name.data(),
          .profile = r.profile.data(),
          .bases = bases,
          .remarks = r.remarks.data(),
          .zone = r.zone == ' ' ? std::string() : std::string(1, r.zone),
          .allegiance = allegiance == "  " ? std::string() : allegiance,
          .label = label};
}

trade_world trade_world_of(const system_data &s, int offset_x, int offset_y) {
  // A sector spans 32 columns and 40 rows: hex 5, 7 at offsets 1, 2 becomes column 37, row 87.
  trade_world w{.column = offset_x * 32 + s.hex.column,
                .row = offset_y * 40 + s.hex.row,
                .remarks = s.remarks,
                .zone = s.zone,
                .bases = s.bases,
                .allegiance = s.allegiance};
  read_profile(s.profile, w);
  return w;
}

std::vector<trade_line> sector_trade_lines(
    const std::vector<system_data> &systems, int max_jump) {
  std::vector<trade_world> worlds;
  worlds.reserve(systems.size());
  for (const system_data &s : systems) {
    // One world for each system, in the same order, so that a jump's from and to index systems
    // too.
    worlds.push_back(trade_world_of(s, 0, 0));
  }
  std::vector<trade_line> lines;
  for (const trade_jump &j : trade_routes(worlds, max_jump)) {
    const int c = trade_class(j.credits);
    if (c >= 0) {
      lines.push_back({systems[j.from].hex, systems[j.to].hex, c});
    }
  }
  return lines;
}
