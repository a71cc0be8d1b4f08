/*
 * Works out trade over several sectors as one map, and over each sector that cannot be placed on
 * that map by itself. routes_of_region groups the sectors, has trade_routes route each group and
 * merges the jumps by credits, noting by sector index who stands alone and how many worlds were
 * left out. say_apart turns those notes into findings, and trade_lines_by_sector turns the jumps
 * back into lines in each sector's own hexes. Jumps and notes name sectors by index, so the later
 * calls need the sectors or files in the same order.
 */
#include "region.h"

#include <algorithm>

#include "trade_routes.h"

namespace {

// The sectors of each region: the placed ones first, in the order
// given, each in the place of none before it; then each other alone.
std::vector<std::vector<std::size_t>> regions_of(
    const std::vector<region_sector> &sectors,
    std::vector<alone_because> &alone) {
  // Region 0 is there from the start, even if no sector is placed, because routes_of_region takes
  // index 0 to mean the placed ones.
  std::vector<std::vector<std::size_t>> regions(1);
  alone.assign(sectors.size(), alone_because::placed);
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    const region_sector &s = sectors[i];
    // One coordinate missing is enough. Leaving here also keeps the code below from reading an
    // empty optional.
    if (!s.x || !s.y) {
      alone[i] = alone_because::no_place;
      continue;
    }
    // The limit itself still counts as placed: 1048576 passes, 1048577 does not. The bound also
    // lets add_routes narrow the place to int.
    const auto beyond = [](long p) {
      return p > farthest_place || p < -farthest_place;
    };
    if (beyond(*s.x) || beyond(*s.y)) {
      alone[i] = alone_because::too_far;
      continue;
    }
    // Only sectors already accepted are compared, so one that was turned away never takes up a
    // place.
    for (const std::size_t k : regions[0]) {
      if (sectors[k].x == s.x && sectors[k].y == s.y) {
        alone[i] = alone_because::place_taken;
      }
    }
    if (alone[i] == alone_because::placed) {
      regions[0].push_back(i);
    }
  }
  for (std::size_t i = 0; i < sectors.size(); ++i) {
    if (alone[i] != alone_because::placed) {
      regions.push_back({i});
    }
  }
  return regions;
}

// Hexes count from 1. Column 33 would fall on column 1 of the sector to the right.
bool in_sector(hex_place h) {
  return h.column >= 1 && h.column <= 32 && h.row >= 1 && h.row <= 40;
}

// The routes of a region, its sectors at their places, or, for a sector
// alone, at 0, 0; of several, only the worlds in their sectors' hexes.
void add_routes(const std::vector<region_sector> &sectors,
                const std::vector<std::size_t> &region, bool placed,
                int max_jump, region_routes &r) {
  // The two lists grow together, so an index that trade_routes returns for a world also finds its
  // sector and hex in ends.
  std::vector<trade_world> worlds;
  std::vector<region_end> ends;
  for (const std::size_t k : region) {
    const region_sector &s = sectors[k];
    const int ox = placed ? static_cast<int>(*s.x) : 0;
    const int oy = placed ? static_cast<int>(*s.y) : 0;
    for (const system_data &d : s.systems) {
      // A region of one sector keeps its worlds off the grid, even when the sector is placed, as
      // there is no neighbour to collide with.
      if (region.size() > 1 && !in_sector(d.hex)) {
        ++r.outside[k];
        continue;
      }
      worlds.push_back(trade_world_of(d, ox, oy));
      ends.push_back({k, d.hex});
    }
  }
  for (const trade_jump &j : trade_routes(worlds, max_jump)) {
    r.jumps.push_back({ends[j.from], ends[j.to], j.parsecs, j.credits});
  }
}

std::string alone_words(alone_because why) {
  const std::string apart =
      ": its routes are worked out apart from the other sectors'";
  switch (why) {
    case alone_because::placed:
      break;
    case alone_because::no_place:
      return "its metadata gives the sector no place (X and Y)" + apart;
    case alone_because::place_taken:
      return "the sector is placed where a sector before it is" + apart;
    case alone_because::too_far:
      return "its metadata places the sector more than " +
             std::to_string(farthest_place) + " sectors out" + apart;
  }
  return "";
}

}  // namespace

region_routes routes_of_region(const std::vector<region_sector> &sectors,
                               int max_jump) {
  region_routes r;
  const std::vector<std::vector<std::size_t>> regions =
      regions_of(sectors, r.alone);
  // Sized before the loop, since add_routes counts into it by sector index.
  r.outside.assign(sectors.size(), 0);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    add_routes(sectors, regions[i], i == 0, max_jump, r);
  }
  // Each region's in its order; the regions' one after another.
  std::stable_sort(r.jumps.begin(), r.jumps.end(),
                   [](const region_jump &a, const region_jump &b) {
                     return a.credits > b.credits;
                   });
  return r;
}

std::vector<std::vector<trade_line>> trade_lines_by_sector(
    const std::vector<region_sector> &sectors,
    const std::vector<region_jump> &jumps) {
  std::vector<std::vector<trade_line>> lines(sectors.size());
  // The other end as seen from one end's sector: its hex, moved by the
  // sectors between them, both placed (a jump is of a few parsecs, so
  // from a sector beside).
  const auto seen_from = [&](const region_end &own, const region_end &other) {
    if (own.sector == other.sector) {
      return other.hex;
    }
    const region_sector &a = sectors[own.sector];
    const region_sector &b = sectors[other.sector];
    // Only the direction counts: places 3 and 4 give 1, so a jump from column 32 to column 1 next
    // door is drawn from 32 to 33. The other way it goes from column 1 to column 0.
    const auto apart = [](long p, long q) {
      return static_cast<int>(std::clamp(q - p, -1L, 1L));
    };
    return hex_place{other.hex.column + 32 * apart(*a.x, *b.x),
                     other.hex.row + 40 * apart(*a.y, *b.y)};
  };
  for (const region_jump &j : jumps) {
    const int c = trade_class(j.credits);
    // A negative class means that the jump gets no line in either sector.
    if (c < 0) {
      continue;
    }
    // A jump inside a sector gives one line; one across a border gives two, each in its own
    // sector's hexes. Both keep the direction from, to, so in the second it is the start that is
    // moved.
    lines[j.from.sector].push_back({j.from.hex, seen_from(j.from, j.to), c});
    if (j.to.sector != j.from.sector) {
      lines[j.to.sector].push_back({seen_from(j.to, j.from), j.to.hex, c});
    }
  }
  return lines;
}

void say_apart(import_run &run, const std::vector<std::string> &files,
               const region_routes &routes) {
  // With a single file nothing is said, as there are no other sectors to be apart from.
  for (std::size_t i = 0; i < files.size() && files.size() > 1; ++i) {
    const alone_because why = routes.alone[i];
    if (why != alone_because::placed) {
      say_of_file(run, files[i],
                  why == alone_because::no_place ? finding_level::note
                                                 : finding_level::warning,
                  alone_words(why));
    }
    // Never said along with the finding above: worlds are left out only in a region of several
    // sectors, and a sector that stands alone is not in one.
    if (const std::size_t n = routes.outside[i]; n > 0) {
      say_of_file(
          run, files[i], finding_level::warning,
          std::to_string(n) +
              (n == 1 ? " world's hex lies" : " worlds' hexes lie") +
              " off the sector's 32 x 40, where a sector beside it has its "
              "own: left out of the region's trade");
    }
  }
}
