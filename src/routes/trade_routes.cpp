#include "trade_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace {

// A world that trades, in hex order.
struct node {
  std::size_t world;  // its index among the worlds given
  int wtn;
  int ix;
  std::vector<std::uint32_t> edges;  // kept ones, by index
  std::size_t degree = 0;
};

struct edge {
  std::uint32_t a, b;  // nodes, a before b
  int parsecs;
  int btn;  // at its own length, which the pruning weighs
  double weight;
  int cheapened = 0;
  int exhaust = 0;
  std::uint64_t credits = 0;
  bool kept = true;
};

struct graph {
  std::vector<node> nodes;
  std::vector<edge> edges;
};

bool hex_before(const trade_world &x, const trade_world &y) {
  return std::tie(x.column, x.row) < std::tie(y.column, y.row);
}

std::int64_t hex_key(int column, int row) {
  return (static_cast<std::int64_t>(column) << 32) ^
         static_cast<std::uint32_t>(row);
}

// The base weight of a jump by its length, 1 to 4 parsecs.
constexpr std::array<double, 4> base_weights = {30, 50, 75, 130};
static_assert(base_weights.size() == jump_limit, "a weight for each length");

bool poor_port(char port) {
  return port != 'A' && port != 'B';
}
bool poorer_port(char port) {
  return port != 'A' && port != 'B' && port != 'C';
}

double first_weight(const trade_world &a, const trade_world &b, int ix_a,
                    int ix_b, int parsecs) {
  double w = base_weights.at(static_cast<std::size_t>(parsecs - 1));
  w += a.allegiance != b.allegiance ? 25 : 0;
  w += poor_port(a.starport) || poor_port(b.starport) ? 25 : 0;
  w += poorer_port(a.starport) || poorer_port(b.starport) ? 25 : 0;
  return std::max(w - ix_a - ix_b, 1.0);
}

// How many times a jump is made cheaper before it stays as it is.
int exhaust_of(double w0, int parsecs) {
  const double left = w0 / (0.1 * parsecs) - 1;
  if (left <= 1) {
    return 1;
  }
  return 1 + static_cast<int>(std::ceil(std::log(left) / -std::log(0.9)));
}

graph make_graph(const std::vector<trade_world> &worlds, int max_jump) {
  max_jump = std::clamp(max_jump, 1, jump_limit);  // the lengths weighed
  graph g;
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    if (takes_part(worlds[i])) {
      order.push_back(i);
    }
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) {
                     return hex_before(worlds[x], worlds[y]);
                   });
  std::unordered_map<std::int64_t, std::uint32_t> at;
  for (const std::size_t w : order) {
    const std::int64_t key = hex_key(worlds[w].column, worlds[w].row);
    if (at.contains(key)) {
      continue;  // the first world of a hex, as the maps draw
    }
    at.emplace(key, static_cast<std::uint32_t>(g.nodes.size()));
    g.nodes.push_back(
        {w, world_trade_number(worlds[w]), importance(worlds[w]), {}, 0});
  }
  for (std::uint32_t i = 0; i < g.nodes.size(); ++i) {
    const trade_world &a = worlds[g.nodes[i].world];
    for (int dc = -max_jump; dc <= max_jump; ++dc) {
      for (int dr = -max_jump - 1; dr <= max_jump + 1; ++dr) {
        const auto found = at.find(hex_key(a.column + dc, a.row + dr));
        if (found == at.end() || found->second <= i) {
          continue;
        }
        const std::uint32_t j = found->second;
        const trade_world &b = worlds[g.nodes[j].world];
        const int d = hex_distance(a.column, a.row, b.column, b.row);
        if (d < 1 || d > max_jump) {
          continue;
        }
        const double w0 = first_weight(a, b, g.nodes[i].ix, g.nodes[j].ix, d);
        g.edges.push_back(
            {i, j, d,
             bilateral_trade_number(a, g.nodes[i].wtn, b, g.nodes[j].wtn, d),
             w0, 0, exhaust_of(w0, d), 0, true});
      }
    }
  }
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    ++g.nodes[g.edges[e].a].degree;
    ++g.nodes[g.edges[e].b].degree;
  }
  return g;
}

// A world of more than most_jumps drops its longest jumps first (of
// those alike, the least trade first, then by the other world's hex),
// never one whose other world has fewer than fewest_jumps left; the
// worlds in hex order, each by the counts as they stand.
void prune(graph &g) {
  std::vector<std::vector<std::uint32_t>> of(g.nodes.size());
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    of[g.edges[e].a].push_back(e);
    of[g.edges[e].b].push_back(e);
  }
  for (std::uint32_t n = 0; n < g.nodes.size(); ++n) {
    if (g.nodes[n].degree <= most_jumps) {
      continue;
    }
    const auto other = [&](std::uint32_t e) {
      return g.edges[e].a == n ? g.edges[e].b : g.edges[e].a;
    };
    std::vector<std::uint32_t> mine = of[n];
    std::sort(mine.begin(), mine.end(), [&](std::uint32_t x, std::uint32_t y) {
      const edge &ex = g.edges[x];
      const edge &ey = g.edges[y];
      return std::make_tuple(-ex.parsecs, ex.btn, other(x)) <
             std::make_tuple(-ey.parsecs, ey.btn, other(y));
    });
    for (const std::uint32_t e : mine) {
      if (g.nodes[n].degree <= most_jumps) {
        break;
      }
      if (!g.edges[e].kept || g.nodes[other(e)].degree < fewest_jumps) {
        continue;
      }
      g.edges[e].kept = false;
      --g.nodes[n].degree;
      --g.nodes[other(e)].degree;
    }
  }
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    if (g.edges[e].kept) {
      g.nodes[g.edges[e].a].edges.push_back(e);
      g.nodes[g.edges[e].b].edges.push_back(e);
    }
  }
}

// The parts of the graph that its kept jumps join, by node.
std::vector<std::uint32_t> parts_of(const graph &g) {
  std::vector<std::uint32_t> up(g.nodes.size());
  std::iota(up.begin(), up.end(), 0U);
  const auto root = [&](std::uint32_t n) {
    while (up[n] != n) {
      up[n] = up[up[n]];
      n = up[n];
    }
    return n;
  };
  for (const edge &e : g.edges) {
    if (e.kept) {
      up[root(e.a)] = root(e.b);
    }
  }
  for (std::uint32_t n = 0; n < up.size(); ++n) {
    up[n] = root(n);
  }
  return up;
}

struct trade_pair {
  int btn;
  std::uint32_t a, b;  // a before b
};

std::vector<trade_pair> trade_pairs(const graph &g,
                                    const std::vector<trade_world> &worlds) {
  const std::vector<std::uint32_t> part = parts_of(g);
  std::vector<std::uint32_t> able;  // a world trade number of 6 or more
  for (std::uint32_t n = 0; n < g.nodes.size(); ++n) {
    if (g.nodes[n].wtn >= 6) {
      able.push_back(n);
    }
  }
  std::vector<trade_pair> pairs;
  for (std::size_t i = 0; i < able.size(); ++i) {
    const node &x = g.nodes[able[i]];
    const trade_world &a = worlds[x.world];
    for (std::size_t j = i + 1; j < able.size(); ++j) {
      const node &y = g.nodes[able[j]];
      if (part[able[i]] != part[able[j]]) {
        continue;
      }
      const trade_world &b = worlds[y.world];
      const int d = hex_distance(a.column, a.row, b.column, b.row);
      if (d > pair_radius(std::max(x.wtn, y.wtn))) {
        continue;
      }
      const int btn = bilateral_trade_number(a, x.wtn, b, y.wtn, d);
      if (btn >= trading_btn) {
        pairs.push_back({btn, able[i], able[j]});
      }
    }
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const trade_pair &p, const trade_pair &q) {
              return std::make_tuple(-p.btn, p.a, p.b) <
                     std::make_tuple(-q.btn, q.a, q.b);
            });
  return pairs;
}

// The lightest path from one node to another by the weights as they
// stand, as its edges: A*, its bound the straight distance times the
// least weight of a parsec that any jump has, which no path can beat.
std::vector<std::uint32_t> lightest_path(const graph &g,
                                         const std::vector<trade_world> &worlds,
                                         std::uint32_t from, std::uint32_t to,
                                         double per_parsec,
                                         std::vector<double> &cost,
                                         std::vector<std::uint32_t> &via) {
  constexpr double none = std::numeric_limits<double>::infinity();
  const trade_world &goal = worlds[g.nodes[to].world];
  const auto bound = [&](std::uint32_t n) {
    const trade_world &w = worlds[g.nodes[n].world];
    return per_parsec * hex_distance(w.column, w.row, goal.column, goal.row);
  };
  std::vector<std::uint32_t> touched;
  using entry = std::tuple<double, double, std::uint32_t>;  // f, g, node
  std::priority_queue<entry, std::vector<entry>, std::greater<>> open;
  cost[from] = 0;
  touched.push_back(from);
  open.emplace(bound(from), 0.0, from);
  while (!open.empty()) {
    const auto [f, spent, n] = open.top();
    open.pop();
    if (spent > cost[n]) {
      continue;
    }
    if (n == to) {
      break;
    }
    for (const std::uint32_t e : g.nodes[n].edges) {
      const edge &ed = g.edges[e];
      const std::uint32_t m = ed.a == n ? ed.b : ed.a;
      const double c = spent + ed.weight;
      if (c < cost[m]) {
        if (cost[m] == none) {
          touched.push_back(m);
        }
        cost[m] = c;
        via[m] = e;
        open.emplace(c + bound(m), c, m);
      }
    }
  }
  std::vector<std::uint32_t> path;
  if (cost[to] != none) {
    for (std::uint32_t n = to; n != from;) {
      const edge &ed = g.edges[via[n]];
      path.push_back(via[n]);
      n = ed.a == n ? ed.b : ed.a;
    }
  }
  for (const std::uint32_t n : touched) {
    cost[n] = none;
  }
  return path;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

trade_jump jump_of(const graph &g, const edge &e) {
  return {g.nodes[e.a].world, g.nodes[e.b].world, e.parsecs, e.credits};
}

}  // namespace

std::vector<trade_jump> jump_graph(const std::vector<trade_world> &worlds,
                                   int max_jump) {
  graph g = make_graph(worlds, max_jump);
  prune(g);
  std::vector<trade_jump> jumps;
  for (const edge &e : g.edges) {
    if (e.kept) {
      jumps.push_back(jump_of(g, e));
    }
  }
  return jumps;
}

std::vector<trade_jump> trade_routes(const std::vector<trade_world> &worlds,
                                     int max_jump) {
  graph g = make_graph(worlds, max_jump);
  prune(g);
  // The least weight of a parsec: it only falls, as the weights do.
  double per_parsec = std::numeric_limits<double>::infinity();
  for (const edge &e : g.edges) {
    per_parsec = std::min(per_parsec, e.weight / e.parsecs);
  }
  per_parsec = g.edges.empty() ? 0 : std::max(per_parsec, 0.0);
  std::vector<double> cost(g.nodes.size(),
                           std::numeric_limits<double>::infinity());
  std::vector<std::uint32_t> via(g.nodes.size());
  for (const trade_pair &p : trade_pairs(g, worlds)) {
    const std::vector<std::uint32_t> path =
        lightest_path(g, worlds, p.a, p.b, per_parsec, cost, via);
    int parsecs = 0;
    for (const std::uint32_t e : path) {
      parsecs += g.edges[e].parsecs;
    }
    const node &x = g.nodes[p.a];
    const node &y = g.nodes[p.b];
    const int btn = bilateral_trade_number(worlds[x.world], x.wtn,
                                           worlds[y.world], y.wtn, parsecs);
    if (path.empty() || btn < trading_btn) {
      continue;
    }
    const std::uint64_t worth = credits(btn);
    for (const std::uint32_t e : path) {
      edge &ed = g.edges[e];
      ed.credits = saturating_add(ed.credits, worth);
      if (ed.cheapened < ed.exhaust) {
        ed.weight -= (ed.weight - ed.parsecs) / 10;
        ++ed.cheapened;
        per_parsec = std::min(per_parsec, ed.weight / ed.parsecs);
      }
    }
  }
  std::vector<trade_jump> jumps;
  for (const edge &e : g.edges) {
    if (e.kept && e.credits > 0) {
      jumps.push_back(jump_of(g, e));
    }
  }
  // The most credits first; then in hex order, which the nodes' order is.
  std::vector<std::size_t> rank(worlds.size());
  for (std::uint32_t n = 0; n < g.nodes.size(); ++n) {
    rank[g.nodes[n].world] = n;
  }
  std::sort(jumps.begin(), jumps.end(),
            [&](const trade_jump &p, const trade_jump &q) {
              return std::make_tuple(q.credits, rank[p.from], rank[p.to]) <
                     std::make_tuple(p.credits, rank[q.from], rank[q.to]);
            });
  return jumps;
}
