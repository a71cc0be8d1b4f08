// The region that sectors make: placed by their X and Y, so that trade
// runs across their edges; each jump drawn on both sides of an edge; a
// sector without a place, or in a place taken, apart.
#include "region.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// A867967-C: a world trade number of 11 (see quorin_routes_test.cpp).
system_data world(int column, int row) {
  return {.hex = {column, row}, .profile = "A867967-C", .allegiance = "ImDd"};
}

// BTN 11 + 11 = 22 at 1 parsec: 10^11 credits, class 3.
constexpr std::uint64_t one_parsec = 100000000000ULL;

TEST(RegionTest, SectorsPlacedSideBySideAndAbove) {
  const std::vector<system_data> west = {world(32, 15)};
  const std::vector<system_data> east = {world(1, 15)};
  const std::vector<system_data> south = {world(1, 1)};
  // East, then west: the jump's first end is the one before in the
  // region's hex order, whatever the order of the sectors.  South lies
  // below east, X 1 and Y 0 there from its -1.
  const std::vector<region_sector> sectors = {
      {1, -1, east}, {0, -1, west}, {1, 0, south}};
  const region_routes r = routes_of_region(sectors, jump_limit);
  EXPECT_EQ(r.alone, (std::vector<alone_because>(3, alone_because::placed)));
  // East's 0115 and south's 0101 are 26 parsecs apart, with no jump
  // between them.
  EXPECT_EQ(
      r.jumps,
      (std::vector<region_jump>{{{1, {32, 15}}, {0, {1, 15}}, 1, one_parsec}}));
  const std::vector<std::vector<trade_line>> lines =
      trade_lines_by_sector(sectors, r.jumps);
  EXPECT_EQ(lines[0], (std::vector<trade_line>{{{0, 15}, {1, 15}, 3}}));
  EXPECT_EQ(lines[1], (std::vector<trade_line>{{{32, 15}, {33, 15}, 3}}));
  EXPECT_EQ(lines[2], std::vector<trade_line>{});
}

TEST(RegionTest, AcrossTheEdgeBelow) {
  const std::vector<system_data> north = {world(5, 40)};
  const std::vector<system_data> south = {world(5, 1)};
  const std::vector<region_sector> sectors = {{3, 7, north}, {3, 8, south}};
  const region_routes r = routes_of_region(sectors, jump_limit);
  ASSERT_EQ(r.jumps.size(), 1U);
  const std::vector<std::vector<trade_line>> lines =
      trade_lines_by_sector(sectors, r.jumps);
  EXPECT_EQ(lines[0], (std::vector<trade_line>{{{5, 40}, {5, 41}, 3}}));
  EXPECT_EQ(lines[1], (std::vector<trade_line>{{{5, 0}, {5, 1}, 3}}));
}

TEST(RegionTest, SectorsApart) {
  const std::vector<system_data> a = {world(32, 15)};
  const std::vector<system_data> b = {world(1, 15)};
  const std::vector<system_data> pair = {world(1, 1), world(1, 2)};
  const std::vector<region_sector> sectors = {
      {0, 0, a},
      {std::nullopt, std::nullopt, pair},
      {0, 0, b},
      {1, 0, b},
      {std::numeric_limits<long>::min(), 0, a},
      {0, farthest_place + 1, a},
      {1, std::nullopt, a},
      {farthest_place, 0, a},
      {-farthest_place, farthest_place, b}};
  const region_routes r = routes_of_region(sectors, jump_limit);
  EXPECT_EQ(r.alone, (std::vector<alone_because>{
                         alone_because::placed, alone_because::no_place,
                         alone_because::place_taken, alone_because::placed,
                         alone_because::too_far, alone_because::too_far,
                         alone_because::no_place, alone_because::placed,
                         alone_because::placed}));
  // The placed region's first, then the others' in their order; the
  // sector in a taken place trades with none of the others.
  EXPECT_EQ(r.jumps,
            (std::vector<region_jump>{
                {{0, {32, 15}}, {3, {1, 15}}, 1, one_parsec},
                {{1, {1, 1}}, {1, {1, 2}}, 1, one_parsec},
            }));  // Each drawn in its own sector, the unplaced one's too.
  const std::vector<std::vector<trade_line>> lines =
      trade_lines_by_sector(sectors, r.jumps);
  EXPECT_EQ(lines[0], (std::vector<trade_line>{{{32, 15}, {33, 15}, 3}}));
  EXPECT_EQ(lines[1], (std::vector<trade_line>{{{1, 1}, {1, 2}, 3}}));
  EXPECT_EQ(lines[3], (std::vector<trade_line>{{{0, 15}, {1, 15}, 3}}));
}

TEST(RegionTest, QuorinsOwnLineAsPublishedData) {
  system_record r{};
  std::strcpy(r.name.data(), "Wren");
  std::strcpy(r.profile.data(), "A867967-C");
  r.column = 3;
  r.row = 4;
  r.zone = 'R';
  r.pair_code = {'I', 'm', '\0'};
  struct {
    char base;
    const char *bases;
  } cases[] = {{'A', "NS"}, {'B', "NW"}, {'N', "N"}, {'S', "S"},
               {'W', "W"},  {'D', "D"},  {' ', ""},  {'Z', ""}};
  for (const auto &c : cases) {
    r.base = c.base;
    const system_data d = data_of_record(r);
    EXPECT_EQ(d.bases, c.bases) << c.base;
    EXPECT_EQ(d.hex, (hex_place{3, 4}));
    EXPECT_EQ(d.zone, "R");
    EXPECT_EQ(d.allegiance, "Im");
    EXPECT_EQ(d.profile, "A867967-C");
  }
  r.zone = ' ';
  r.pair_code = {' ', ' ', '\0'};
  EXPECT_EQ(data_of_record(r).zone, "");
  EXPECT_EQ(data_of_record(r).allegiance, "");
}

}  // namespace
