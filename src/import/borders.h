// An allegiance border as the published metadata gives it, a closed
// path of hexes, and the region it encloses: the hexes on the path and
// inside it.  The map draws the region's edge, the sides between a hex
// inside and one outside, so they are worked out here once, where they
// can be tested, and passed to the prologue.
#ifndef QUORIN_IMPORT_BORDERS_H_
#define QUORIN_IMPORT_BORDERS_H_

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "hex_place.h"
#include "subsector.h"

// The six neighbours of a hex, by direction from north-east round
// against the clock, as the prologue numbers them: the step to each from
// an odd column and from an even one, which stands half a hex lower.
struct hex_step {
  int odd_column, odd_row;
  int even_column, even_row;
};
constexpr std::array<hex_step, 6> hex_steps = {{
    {1, -1, 1, 0},    // north-east
    {0, -1, 0, -1},   // north
    {-1, -1, -1, 0},  // north-west
    {-1, 0, -1, 1},   // south-west
    {0, 1, 0, 1},     // south
    {1, 0, 1, 1},     // south-east
}};

// The hex beside another in a direction, 0 to 5.
hex_place neighbour(hex_place hex, int direction);

// A side of a hex: the hex and the direction of its neighbour across it.
struct hex_side {
  hex_place hex;
  int direction;
  bool operator==(const hex_side &) const = default;
};

// The sides of a closed path's region that lie between a hex inside it
// and one outside, both in the sector: a path that leaves the sector is
// clipped at its edge.  In the order of the hexes, by column then row.
std::vector<hex_side> region_edges(std::span<const hex_place> path);

#endif  // QUORIN_IMPORT_BORDERS_H_
