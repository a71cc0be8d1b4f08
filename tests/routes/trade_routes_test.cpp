// The routes of trade on small invented maps, worked out by hand.
#include "trade_routes.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

#include <gtest/gtest.h>

namespace {

trade_world at(int column, int row, std::string_view profile,
               std::string zone = "") {
  trade_world w;
  w.column = column;
  w.row = row;
  read_profile(profile, w);
  w.allegiance = "Im";
  w.zone = std::move(zone);
  return w;
}

// World trade numbers: 11 for A000900-C, 9 for B000700-9, 6 for
// C000600-4, 1 for E000100-0.  Importance: 3, 1, -1 and -3.
constexpr const char *big = "A000900-C";
constexpr const char *middling = "B000700-9";
constexpr const char *least = "C000600-4";
constexpr const char *small = "E000100-0";

// P (0101) and Q (0601), 5 parsecs apart, trade at 22 - 2 = 20.  The
// straight way, by R (0401: 3 and 2 parsecs), is closed: R is in a red
// zone.  The way round by A (0304) is 4 and 4 parsecs: the trade of 22 -
// 3 = 19, 5 * 10^9 credits, on each of its jumps.
TEST(TradeRoutesTest, AroundARedZone) {
  const std::vector<trade_world> worlds = {at(1, 1, big), at(6, 1, big),
                                           at(4, 1, big, "R"), at(3, 4, small)};
  const std::vector<trade_jump> expected = {{0, 3, 4, 5000000000U},
                                            {3, 1, 4, 5000000000U}};
  EXPECT_EQ(trade_routes(worlds), expected);
}

// P (0101, 9) and Q (0601, 6) are 5 parsecs apart: 9 + 6 - 2 = 13, a
// pair.  Their one path, by M (0304), is 8 parsecs: 15 - 3 = 12, under
// 13, and the pair is dropped; its jumps carry nothing.
TEST(TradeRoutesTest, APairWhosePathIsTooLong) {
  const std::vector<trade_world> worlds = {at(1, 1, middling), at(6, 1, least),
                                           at(3, 4, small)};
  EXPECT_EQ(jump_graph(worlds).size(), 2U);
  EXPECT_EQ(trade_routes(worlds), std::vector<trade_jump>{});
}

// P (0105) trades with Q (0111, 6 parsecs: 19) first, by its one way,
// over M1 (0108): 3 and 3 parsecs, 19, 5 * 10^9 credits, and P-M1 is
// made cheaper.  Then P with T (0508, 5 parsecs: 11 + 9 - 2 = 18), by M1
// or M2 (0404), each 3 and 4 parsecs and, at first, as heavy (125 and
// 182): by M1 now, the cheaper; 7 parsecs, 17, 5 * 10^8.  Then Q with T
// (5 parsecs, 18), by M1: 7 parsecs, 17, 5 * 10^8.  M2 carries nothing.
TEST(TradeRoutesTest, ATradeTakesTheWayThatAnotherMadeCheaper) {
  const std::vector<trade_world> worlds = {at(1, 5, big), at(1, 8, small),
                                           at(4, 4, small), at(5, 8, middling),
                                           at(1, 11, big)};
  const std::vector<trade_jump> expected = {
      {0, 1, 3, 5500000000U}, {1, 4, 3, 5500000000U}, {1, 3, 4, 1000000000U}};
  EXPECT_EQ(trade_routes(worlds), expected);

  // The same worlds in any order give the same jumps.
  std::vector<std::size_t> order(worlds.size());
  std::iota(order.begin(), order.end(), 0U);
  std::mt19937 random(7);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    std::vector<trade_world> shuffled;
    for (const std::size_t i : order) {
      shuffled.push_back(worlds[i]);
    }
    std::vector<trade_jump> got = trade_routes(shuffled);
    for (trade_jump &j : got) {
      j.from = order[j.from];
      j.to = order[j.to];
    }
    EXPECT_EQ(got, expected) << round;
  }
}

// A dense block of 7 x 9 worlds: every world keeps at most 30 jumps,
// and only the longest go.
TEST(TradeRoutesTest, TheBusiestWorldsPruned) {
  std::vector<trade_world> worlds;
  for (int c = 1; c <= 7; ++c) {
    for (int r = 1; r <= 9; ++r) {
      worlds.push_back(at(c, r, small));
    }
  }
  std::size_t within = 0;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    for (std::size_t j = i + 1; j < worlds.size(); ++j) {
      within += hex_distance(worlds[i].column, worlds[i].row, worlds[j].column,
                             worlds[j].row) <= jump_limit
                    ? 1
                    : 0;
    }
  }
  const std::vector<trade_jump> jumps = jump_graph(worlds);
  std::map<std::size_t, std::size_t> degree;
  for (const trade_jump &j : jumps) {
    ++degree[j.from];
    ++degree[j.to];
    EXPECT_GE(j.parsecs, 1);
    EXPECT_LE(j.parsecs, jump_limit);
  }
  EXPECT_LT(jumps.size(), within);
  for (const auto &[world, n] : degree) {
    EXPECT_LE(n, most_jumps) << world;
  }
  // The worlds' short jumps are all kept.
  std::size_t short_jumps = 0;
  for (const trade_jump &j : jumps) {
    short_jumps += j.parsecs == 1 ? 1 : 0;
  }
  std::size_t neighbours = 0;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    for (std::size_t j = i + 1; j < worlds.size(); ++j) {
      neighbours += hex_distance(worlds[i].column, worlds[i].row,
                                 worlds[j].column, worlds[j].row) == 1
                        ? 1
                        : 0;
    }
  }
  EXPECT_EQ(short_jumps, neighbours);
}

// A world that takes no part has no jumps; of two worlds in one hex,
// the first given.
TEST(TradeRoutesTest, WorldsLeftOut) {
  std::vector<trade_world> worlds = {at(1, 1, small), at(1, 2, small, "R"),
                                     at(1, 3, small), at(1, 3, big)};
  const std::vector<trade_jump> jumps = jump_graph(worlds);
  ASSERT_EQ(jumps.size(), 1U);
  EXPECT_EQ(jumps[0].from, 0U);
  EXPECT_EQ(jumps[0].to, 2U);
  EXPECT_EQ(jumps[0].parsecs, 2);
}

// The edges of what trades.  C000600-4 is a world trade number of 6,
// the least that trades: two of them, Ag with a world that needs food,
// trade at 6 + 6 + 1 = 13, exactly the least, 5 * 10^6 credits (and with
// In and Ni too, 14, at most 13); without, 12, not at all.  A555555-9 is 8 (7
// before the starport, (21 + 13) / 4): two of them 4 parsecs apart, in one
// column, the radius of 8, trade at 16 - 2 = 14, 10^7 credits.
TEST(TradeRoutesTest, TheLeastThatTrades) {
  std::vector<trade_world> worlds = {at(1, 1, least), at(1, 2, least)};
  worlds[0].remarks = "Ag In";
  worlds[1].remarks = "Wa Ni";
  EXPECT_EQ(trade_routes(worlds),
            (std::vector<trade_jump>{{0, 1, 1, 5000000U}}));
  worlds[0].remarks = "Ag";
  worlds[1].remarks = "Wa";
  EXPECT_EQ(trade_routes(worlds),
            (std::vector<trade_jump>{{0, 1, 1, 5000000U}}));
  worlds[1].remarks = "";
  EXPECT_EQ(trade_routes(worlds), std::vector<trade_jump>{});
  EXPECT_EQ(trade_routes({at(3, 2, "A555555-9"), at(3, 6, "A555555-9")}),
            (std::vector<trade_jump>{{0, 1, 4, 10000000U}}));
  // A jump of 4 parsecs down a column is one of the graph's.
  EXPECT_EQ(jump_graph({at(3, 2, small), at(3, 6, small)}).size(), 1U);
}

// P (0101) and Q (0103), 2 parsecs: 11 + 11 - 1 = 21, 5 * 10^10 credits.
// Their jump weighs 50 - 3 - 3 = 44; the way round by M (0102, E) 80 and
// 80: the jump takes it all, and M's jumps nothing.
TEST(TradeRoutesTest, AJumpLighterThanTheWayRound) {
  EXPECT_EQ(trade_routes({at(1, 1, big), at(1, 2, small), at(1, 3, big)}),
            (std::vector<trade_jump>{{0, 2, 2, 50000000000U}}));
}

// A world with 30 jumps keeps them all; with 31, it and the others of as
// many drop some, down to 30.  The world at 1010 and its 30 or 31 nearest
// neighbours within 4 parsecs: the farthest of them have as many.
TEST(TradeRoutesTest, ThirtyJumpsAreKept) {
  std::vector<std::pair<int, int>> near;
  for (int c = 4; c <= 16; ++c) {
    for (int r = 4; r <= 16; ++r) {
      const int d = hex_distance(10, 10, c, r);
      if (d >= 1 && d <= jump_limit) {
        near.emplace_back(c, r);
      }
    }
  }
  std::stable_sort(near.begin(), near.end(), [](auto x, auto y) {
    return hex_distance(10, 10, x.first, x.second) <
           hex_distance(10, 10, y.first, y.second);
  });
  for (const std::size_t n : {30U, 31U}) {
    std::vector<trade_world> worlds = {at(10, 10, small)};
    for (std::size_t i = 0; i < n; ++i) {
      worlds.push_back(at(near[i].first, near[i].second, small));
    }
    std::size_t within = 0;
    std::vector<std::size_t> degree(worlds.size());
    for (std::size_t i = 0; i < worlds.size(); ++i) {
      for (std::size_t j = i + 1; j < worlds.size(); ++j) {
        within += hex_distance(worlds[i].column, worlds[i].row,
                               worlds[j].column, worlds[j].row) <= jump_limit
                      ? 1
                      : 0;
      }
    }
    const std::vector<trade_jump> jumps = jump_graph(worlds);
    for (const trade_jump &j : jumps) {
      ++degree[j.from];
      ++degree[j.to];
    }
    EXPECT_EQ(degree[0], 30U) << n;
    EXPECT_LE(*std::max_element(degree.begin(), degree.end()), 30U) << n;
    if (n == 30) {
      EXPECT_EQ(jumps.size(), within);
    } else {
      EXPECT_LT(jumps.size(), within);
    }
  }
}

}  // namespace
