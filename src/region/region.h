// A region of sectors: the worlds of several sectors made one map, each
// sector placed by its metadata's X (to the right) and Y (downward), so
// that trade runs between sectors as between the worlds of one.  A
// sector without a place, in the place of one before it, or placed
// farther out than any map reaches, is a region of its own.
#ifndef QUORIN_REGION_REGION_H_
#define QUORIN_REGION_REGION_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import.h"
#include "sector_data.h"
#include "trade_worlds.h"

struct region_sector {
  std::optional<long> x{};
  std::optional<long> y{};
  std::span<const system_data> systems{};
};

// An end of a jump: its sector, by its index among those given, and its
// hex there.
struct region_end {
  std::size_t sector = 0;
  hex_place hex{};
  bool operator==(const region_end &) const = default;
};

struct region_jump {
  region_end from{};  // the one before in the region's hex order
  region_end to{};
  int parsecs = 0;
  std::uint64_t credits = 0;
  bool operator==(const region_jump &) const = default;
};

// Why a sector is a region of its own.
enum class alone_because : std::uint8_t {
  placed,       // it is not alone
  no_place,     // its metadata gives no X and Y
  place_taken,  // a sector before it has its place
  too_far       // farther out than farthest_place
};

// The farthest out, in sectors, that a sector is placed among others:
// over a million sectors of 32 columns each, well within what an int
// counts.
constexpr long farthest_place = 1L << 20;

struct region_routes {
  std::vector<region_jump> jumps;    // the most credits first
  std::vector<alone_because> alone;  // by sector
  // By sector: its worlds whose hexes lie off its 32 x 40, where they
  // would be another sector's, left out of a region of several.
  std::vector<std::size_t> outside;
};

// The routes of trade of the sectors, over jumps of up to max_jump
// parsecs: the most credits first, then by region (the placed sectors
// first), then in each region's hex order.
region_routes routes_of_region(const std::vector<region_sector> &sectors,
                               int max_jump);

// The jumps whose trade has a class, as the data of each sector draws
// them: each from its hex there to the other end, placed beside it where
// it lies in another sector.
std::vector<std::vector<trade_line>> trade_lines_by_sector(
    const std::vector<region_sector> &sectors,
    const std::vector<region_jump> &jumps);

// Says, at the first line of each sector's file, among several, why it
// is a region of its own (a note where it has no place, else a warning),
// and how many of its worlds are left out for lying off its hexes.
void say_apart(import_run &run, const std::vector<std::string> &files,
               const region_routes &routes);

#endif  // QUORIN_REGION_REGION_H_
