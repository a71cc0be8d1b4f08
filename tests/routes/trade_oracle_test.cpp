// The routes of trade held against a plain working of the same rules on
// random sparse maps: every jump, plain Dijkstra from each pair's first
// world over all of them, nothing left out of the searches, nothing kept
// between them.  A map on which two ways to a world of a chosen path
// weigh the same is passed over, as either may be taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>

#include "trade_routes.h"

namespace {

struct plain_edge {
  std::size_t a, b;  // a before b in hex order
  int parsecs;
  double weight;
  int cheapened = 0;
  int times;
  std::uint64_t credits = 0;
};

bool before(const trade_world &x, const trade_world &y) {
  return std::tie(x.column, x.row) < std::tie(y.column, y.row);
}

int distance(const trade_world &x, const trade_world &y) {
  return hex_distance(x.column, x.row, y.column, y.row);
}

// The lightest path from one world to another as its edges, or none;
// tied when a world on it is reached as lightly another way.
std::vector<std::size_t> plain_path(const std::vector<plain_edge> &edges,
                                    std::size_t worlds, std::size_t from,
                                    std::size_t to, bool &tied) {
  constexpr double none = std::numeric_limits<double>::infinity();
  std::vector<double> cost(worlds, none);
  std::vector<std::size_t> via(worlds);
  std::vector<bool> done(worlds), even(worlds);
  cost[from] = 0;
  for (;;) {
    std::size_t n = worlds;
    for (std::size_t i = 0; i < worlds; ++i) {
      if (!done[i] && cost[i] != none && (n == worlds || cost[i] < cost[n])) {
        n = i;
      }
    }
    if (n == worlds || n == to) {
      break;
    }
    done[n] = true;
    for (std::size_t e = 0; e < edges.size(); ++e) {
      const plain_edge &ed = edges[e];
      if (ed.a != n && ed.b != n) {
        continue;
      }
      const std::size_t m = ed.a == n ? ed.b : ed.a;
      const double c = cost[n] + ed.weight;
      if (std::abs(c - cost[m]) < 1e-9) {
        even[m] = true;
      } else if (c < cost[m]) {
        cost[m] = c;
        via[m] = e;
        even[m] = false;
      }
    }
  }
  std::vector<std::size_t> path;
  if (cost[to] == none) {
    return path;
  }
  for (std::size_t n = to; n != from;) {
    tied = tied || even[n];
    path.push_back(via[n]);
    n = edges[via[n]].a == n ? edges[via[n]].b : edges[via[n]].a;
  }
  return path;
}

// The rules worked plainly: none of the worlds has more than most_jumps
// jumps, so none is pruned.
std::vector<trade_jump> plain_routes(const std::vector<trade_world> &worlds,
                                     bool &tied) {
  const std::size_t n = worlds.size();
  std::vector<int> wtn(n), ix(n);
  for (std::size_t i = 0; i < n; ++i) {
    wtn[i] = world_trade_number(worlds[i]);
    ix[i] = importance(worlds[i]);
  }
  std::vector<plain_edge> edges;
  std::vector<std::size_t> part(n);
  for (std::size_t i = 0; i < n; ++i) {
    part[i] = i;
  }
  const auto root = [&](std::size_t i) {
    while (part[i] != i) {
      i = part[i];
    }
    return i;
  };
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const int d = distance(worlds[i], worlds[j]);
      if (!before(worlds[i], worlds[j]) || d > jump_limit ||
          !takes_part(worlds[i]) || !takes_part(worlds[j])) {
        continue;
      }
      const double w = jump_weight(worlds[i], ix[i], worlds[j], ix[j], d);
      edges.push_back({i, j, d, w, 0, cheapenings(w, d)});
      part[root(i)] = root(j);
    }
  }
  struct pair {
    int btn;
    std::size_t a, b;
  };
  std::vector<pair> pairs;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const int d = distance(worlds[i], worlds[j]);
      if (!before(worlds[i], worlds[j]) || wtn[i] < 6 || wtn[j] < 6 ||
          root(i) != root(j) || d > pair_radius(std::max(wtn[i], wtn[j])) ||
          !takes_part(worlds[i]) || !takes_part(worlds[j])) {
        continue;
      }
      const int btn =
          bilateral_trade_number(worlds[i], wtn[i], worlds[j], wtn[j], d);
      if (btn >= trading_btn) {
        pairs.push_back({btn, i, j});
      }
    }
  }
  const auto hex = [&](std::size_t i) {
    return std::make_pair(worlds[i].column, worlds[i].row);
  };
  std::sort(pairs.begin(), pairs.end(), [&](const pair &p, const pair &q) {
    return std::make_tuple(-p.btn, hex(p.a), hex(p.b)) <
           std::make_tuple(-q.btn, hex(q.a), hex(q.b));
  });
  for (const pair &p : pairs) {
    const std::vector<std::size_t> path = plain_path(edges, n, p.a, p.b, tied);
    int parsecs = 0;
    for (const std::size_t e : path) {
      parsecs += edges[e].parsecs;
    }
    const int btn = bilateral_trade_number(worlds[p.a], wtn[p.a], worlds[p.b],
                                           wtn[p.b], parsecs);
    if (path.empty() || btn < trading_btn) {
      continue;
    }
    for (const std::size_t e : path) {
      plain_edge &ed = edges[e];
      ed.credits += credits(btn);
      if (ed.cheapened < ed.times) {
        ed.weight = cheapened(ed.weight, ed.parsecs);
        ++ed.cheapened;
      }
    }
  }
  std::vector<trade_jump> jumps;
  for (const plain_edge &e : edges) {
    if (e.credits > 0) {
      jumps.push_back({e.a, e.b, e.parsecs, e.credits});
    }
  }
  std::sort(jumps.begin(), jumps.end(),
            [&](const trade_jump &p, const trade_jump &q) {
              return std::make_tuple(q.credits, hex(p.from), hex(p.to)) <
                     std::make_tuple(p.credits, hex(q.from), hex(q.to));
            });
  return jumps;
}

// A sparse random map: worlds in distinct hexes of a square, profiles of
// every starport, two allegiances, a few in red zones.
std::vector<trade_world> random_map(std::mt19937 &random, int worlds,
                                    int side) {
  constexpr std::string_view ports = "AABBCCDEX?";
  constexpr std::string_view digits = "0123456789ABC";
  constexpr std::string_view remarks[] = {"", "Ag", "In", "Ni", "Wa", "Ri"};
  std::vector<int> hexes(static_cast<std::size_t>(side * side));
  for (std::size_t i = 0; i < hexes.size(); ++i) {
    hexes[i] = static_cast<int>(i);
  }
  std::shuffle(hexes.begin(), hexes.end(), random);
  std::vector<trade_world> map;
  for (int i = 0; i < worlds; ++i) {
    const int h = hexes[static_cast<std::size_t>(i)];
    std::string profile = "X000000-0";
    profile[0] = ports[random() % ports.size()];
    profile[4] = digits[random() % 11];
    profile[8] = digits[random() % digits.size()];
    trade_world w;
    w.column = 1 + h / side;
    w.row = 1 + h % side;
    read_profile(profile, w);
    w.remarks = remarks[random() % std::size(remarks)];
    w.allegiance = random() % 4 == 0 ? "Zh" : "Im";
    w.zone = random() % 12 == 0 ? "R" : "";
    map.push_back(std::move(w));
  }
  return map;
}

TEST(TradeOracleTest, AsThePlainWorkingOfTheRules) {
  std::mt19937 random(2026);
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const std::vector<trade_world> map = random_map(random, 28, 14);
    bool tied = false;
    const std::vector<trade_jump> expected = plain_routes(map, tied);
    if (tied) {
      continue;
    }
    ++compared;
    ASSERT_EQ(trade_routes(map), expected) << "round " << round;
  }
  // Most maps have no tie on a path taken.
  EXPECT_GT(compared, 100);
}

}  // namespace
