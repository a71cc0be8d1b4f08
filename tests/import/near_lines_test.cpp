// The hexes where a line may cross a word: beside a border's sides and
// along a route, within the sector.
#include "near_lines.h"

#include <gtest/gtest.h>

namespace {

std::vector<hex_place> route(hex_place from, hex_place to, int to_x = 0,
                             int to_y = 0, int from_x = 0) {
  sector_metadata m;
  m.routes.push_back({.start = from,
                      .end = to,
                      .start_x = from_x,
                      .end_x = to_x,
                      .end_y = to_y});
  return hexes_near_lines(m);
}

TEST(NearLinesTest, AlongRoutesAndBesideBorders) {
  // Down a column: its hexes, none of the columns beside.
  EXPECT_EQ(route({5, 2}, {5, 5}),
            (std::vector<hex_place>{{5, 2}, {5, 3}, {5, 4}, {5, 5}}));
  // From a hex to its neighbour: the two alone.
  EXPECT_EQ(route({5, 2}, {6, 2}), (std::vector<hex_place>{{5, 2}, {6, 2}}));
  // Into the sector to the right, along the side between two hexes of
  // the last column: both, up to the sector's edge.
  const std::vector<hex_place> out = route({31, 10}, {1, 10}, 1);
  EXPECT_EQ(out, (std::vector<hex_place>{{31, 10}, {32, 9}, {32, 10}}));
  // Down to the last row, and on into the sector below.
  EXPECT_EQ(route({5, 38}, {5, 40}),
            (std::vector<hex_place>{{5, 38}, {5, 39}, {5, 40}}));
  EXPECT_EQ(route({5, 39}, {5, 2}, 0, 1),
            (std::vector<hex_place>{{5, 39}, {5, 40}}));
  // From the sector to the left: from its edge.
  EXPECT_EQ(route({31, 10}, {1, 10}, 0, 0, -1),
            (std::vector<hex_place>{{1, 10}}));
  // A border of one hex: the hex and its six neighbours.
  sector_metadata m;
  m.borders.push_back({.path = {{10, 10}}});
  EXPECT_EQ(
      hexes_near_lines(m),
      (std::vector<hex_place>{
          {9, 10}, {9, 11}, {10, 9}, {10, 10}, {10, 11}, {11, 10}, {11, 11}}));
  EXPECT_EQ(hexes_near_lines({}), std::vector<hex_place>{});
}

// The routes of trade as the metadata's routes: along their line, up to
// the sector's edge where one runs into the sector beside.
TEST(NearLinesTest, AlongRoutesOfTrade) {
  EXPECT_EQ(hexes_near_lines({}, {{{5, 2}, {5, 4}, 3}}),
            (std::vector<hex_place>{{5, 2}, {5, 3}, {5, 4}}));
  EXPECT_EQ(hexes_near_lines({}, {{{32, 10}, {33, 10}, 0}}),
            (std::vector<hex_place>{{32, 10}}));
  EXPECT_EQ(hexes_near_lines({}, {{{0, 10}, {1, 10}, 0}}),
            (std::vector<hex_place>{{1, 10}}));
  // The sector's last hex, and its first.
  EXPECT_EQ(hexes_near_lines({}, {{{32, 39}, {32, 40}, 0}}),
            (std::vector<hex_place>{{32, 39}, {32, 40}}));
  EXPECT_EQ(hexes_near_lines({}, {{{1, 1}, {0, 1}, 0}}),
            (std::vector<hex_place>{{1, 1}}));
}

}  // namespace
