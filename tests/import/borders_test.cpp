// A border's region and the sides that bound it, on cases worked by hand.
#include "borders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(BordersTest, NeighboursGoBothWays) {
  // An odd column and an even one, which stands half a hex lower.
  EXPECT_EQ(neighbour({5, 5}, 0), (hex_place{6, 4}));
  EXPECT_EQ(neighbour({6, 5}, 0), (hex_place{7, 5}));
  EXPECT_EQ(neighbour({6, 5}, 3), (hex_place{5, 6}));
  for (const hex_place h : {hex_place{5, 5}, hex_place{6, 5}}) {
    for (int d = 0; d < 6; ++d) {
      EXPECT_EQ(neighbour(neighbour(h, d), (d + 3) % 6), h) << d;
    }
  }
}

TEST(BordersTest, ARingEnclosesItsMiddle) {
  std::vector<hex_place> ring;
  for (int d = 0; d < 6; ++d) {
    ring.push_back(neighbour({5, 5}, d));
  }
  const std::vector<hex_side> sides = region_edges(ring);
  // Seven hexes, as a flower: three sides of each petal face out.
  ASSERT_EQ(sides.size(), 18U);
  for (const hex_side &s : sides) {
    EXPECT_NE(s.hex, (hex_place{5, 5}));
    const hex_place out = neighbour(s.hex, s.direction);
    EXPECT_TRUE(std::find(ring.begin(), ring.end(), out) == ring.end());
    EXPECT_NE(out, (hex_place{5, 5}));
  }
}

TEST(BordersTest, APathOutsideTheSectorIsClippedAtItsEdge) {
  // The ring round the block of columns and rows 0 to 3: inside the
  // sector, the region is columns and rows 1 to 3, and only its sides
  // towards column and row 4 are drawn.
  const std::vector<hex_place> ring = {{0, 0}, {1, 0}, {2, 0}, {3, 0},
                                       {3, 1}, {3, 2}, {3, 3}, {2, 3},
                                       {1, 3}, {0, 3}, {0, 2}, {0, 1}};
  const std::vector<hex_side> expected = {
      {{1, 3}, 4}, {{2, 3}, 3}, {{2, 3}, 4}, {{2, 3}, 5}, {{3, 1}, 5},
      {{3, 2}, 0}, {{3, 2}, 5}, {{3, 3}, 0}, {{3, 3}, 4}, {{3, 3}, 5}};
  EXPECT_EQ(region_edges(ring), expected);
  // Past the last column and row: the region's sides facing columns and
  // rows 33 and 41 are not drawn, those facing into the sector are.
  std::vector<hex_place> far;
  for (const hex_place &h : ring) {
    far.push_back({h.column + 30, h.row + 38});
  }
  // Inside the sector, columns 30 to 32 of rows 38 to 40, up to the last
  // column and the last row: their sides towards the rest of the sector,
  // by hand (an even column stands half a hex lower).
  const std::vector<hex_side> far_expected = {
      {{30, 38}, 1}, {{30, 38}, 2}, {{30, 38}, 3}, {{30, 39}, 2},
      {{30, 39}, 3}, {{30, 40}, 2}, {{31, 38}, 0}, {{31, 38}, 1},
      {{31, 38}, 2}, {{32, 38}, 1}};
  EXPECT_EQ(region_edges(far), far_expected);
  EXPECT_TRUE(region_edges({}).empty());
}

}  // namespace
