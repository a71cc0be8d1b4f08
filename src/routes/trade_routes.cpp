#include "trade_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <functional>
#include <limits>
#include <numeric>
#include <tuple>
#include <unordered_map>

namespace {

// A world that trades, in hex order.  Its hex is kept here as well as
// in the world, so that the search reads it without a second lookup.
struct node {
  std::size_t world;  // its index among the worlds given
  int wtn;
  int ix;
  int column;
  int row;
  std::size_t degree = 0;
};

// A kept jump as seen from one of its worlds: the other world, the
// jump's index and its weight as it stands, which the searches read
// along with the rest.
struct link {
  std::uint32_t to;
  std::uint32_t edge;
  double weight;
};

struct edge {
  std::uint32_t a, b;  // nodes, a before b
  int parsecs;
  int btn;        // at its own length, which the pruning weighs
  double weight;  // as it stands; its links hold copies
  int cheapened = 0;
  int exhaust = 0;
  std::uint64_t credits = 0;
  bool kept = true;
};

// The jumps that a search may take from node n are links[first[n]] to
// links[last[n]]: one array, which the searches walk often.  A kept jump
// leaves it when another way is lighter (see drop_outweighed).
struct graph {
  std::vector<node> nodes;
  std::vector<edge> edges;
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> last;
  std::vector<link> links;
};

bool hex_before(const trade_world &x, const trade_world &y) {
  return std::tie(x.column, x.row) < std::tie(y.column, y.row);
}

std::int64_t hex_key(int column, int row) {
  return (static_cast<std::int64_t>(column) << 32) ^
         static_cast<std::uint32_t>(row);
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
    g.nodes.push_back({w, world_trade_number(worlds[w]), importance(worlds[w]),
                       worlds[w].column, worlds[w].row, 0});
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
        const double w0 = jump_weight(a, g.nodes[i].ix, b, g.nodes[j].ix, d);
        g.edges.push_back(
            {i, j, d,
             bilateral_trade_number(a, g.nodes[i].wtn, b, g.nodes[j].wtn, d),
             w0, 0, cheapenings(w0, d), 0, true});
      }
    }
  }
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    ++g.nodes[g.edges[e].a].degree;
    ++g.nodes[g.edges[e].b].degree;
  }
  return g;
}

// Each node's kept jumps, counted first and then filled in, in the
// order of the edges.
void link_kept(graph &g) {
  g.first.assign(g.nodes.size() + 1, 0);
  for (const edge &e : g.edges) {
    if (e.kept) {
      ++g.first[e.a + 1];
      ++g.first[e.b + 1];
    }
  }
  std::partial_sum(g.first.begin(), g.first.end(), g.first.begin());
  g.links.resize(g.first.back());
  g.last.assign(g.first.begin(), g.first.end() - 1);
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    if (g.edges[e].kept) {
      g.links[g.last[g.edges[e].a]++] = {g.edges[e].b, e, g.edges[e].weight};
      g.links[g.last[g.edges[e].b]++] = {g.edges[e].a, e, g.edges[e].weight};
    }
  }
}

// A jump's new weight, into its two links.
void relink_weight(graph &g, std::uint32_t e) {
  for (const std::uint32_t n : {g.edges[e].a, g.edges[e].b}) {
    for (std::uint32_t k = g.first[n]; k < g.last[n]; ++k) {
      if (g.links[k].edge == e) {
        g.links[k].weight = g.edges[e].weight;
      }
    }
  }
}

// A jump out of the searches' links, at both its worlds.  The order of
// a node's links does not matter to a search: no two of them lead to
// the same node.
void unlink(graph &g, std::uint32_t e) {
  for (const std::uint32_t n : {g.edges[e].a, g.edges[e].b}) {
    for (std::uint32_t k = g.first[n]; k < g.last[n]; ++k) {
      if (g.links[k].edge == e) {
        g.links[k] = g.links[--g.last[n]];
        break;
      }
    }
  }
}

// Lighter by more than the rounding of a sum of weights could undo.
constexpr double margin = 1e-6;

// The jumps of a triangle with the jump from a to b that are heavier
// than the other way round it, through a or through b, out of the links.
// Such a jump is on no lightest path, now or later: it carries nothing,
// so its weight stays as it is, and the other way's weights only fall.
// mark is by node, all 0, and left so: the jump to each node from the
// one whose links are marked, plus 1.
void drop_outweighed(graph &g, std::uint32_t ab,
                     std::vector<std::uint32_t> &mark) {
  const std::array<std::uint32_t, 2> ends = {g.edges[ab].a, g.edges[ab].b};
  for (std::size_t side = 0; side < 2; ++side) {
    const std::uint32_t x = ends[side];
    const std::uint32_t y = ends[1 - side];
    for (std::uint32_t k = g.first[x]; k < g.last[x]; ++k) {
      mark[g.links[k].to] = g.links[k].edge + 1;
    }
    // x to y to c, against x to c
    for (std::uint32_t k = g.first[y]; k < g.last[y]; ++k) {
      const link l = g.links[k];
      if (l.to == x || mark[l.to] == 0) {
        continue;
      }
      const std::uint32_t xc = mark[l.to] - 1;
      if (g.edges[ab].weight + l.weight < g.edges[xc].weight - margin) {
        mark[l.to] = 0;
        unlink(g, xc);
      }
    }
    for (std::uint32_t k = g.first[x]; k < g.last[x]; ++k) {
      mark[g.links[k].to] = 0;
    }
  }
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
  link_kept(g);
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

// An entry of the search's queue: the bound of a path through the node,
// the weight spent to reach it, the node.  The lightest bound first, then
// the least spent, then the node before in hex order.
struct entry {
  double bound;
  double spent;
  std::uint32_t n;
  auto operator<=>(const entry &) const = default;
};

// What the searches keep between them, so that none allocates: the
// weight to each node (infinite where not reached), the jump it was
// reached by, the nodes reached, the queue.
struct search {
  std::vector<double> cost;
  std::vector<std::uint32_t> via;
  std::vector<std::uint32_t> touched;
  std::vector<entry> open;
};

constexpr double unreached = std::numeric_limits<double>::infinity();

// The lightest path from one node to another by the weights as they
// stand, as its edges, into path: A*, its bound the straight distance
// times the least weight of a parsec that any jump has, which no path
// can beat.
void lightest_path(const graph &g, std::uint32_t from, std::uint32_t to,
                   double per_parsec, search &s,
                   std::vector<std::uint32_t> &path) {
  const node &goal = g.nodes[to];
  const auto bound = [&](std::uint32_t n) {
    const node &w = g.nodes[n];
    return per_parsec * hex_distance(w.column, w.row, goal.column, goal.row);
  };
  const auto later = std::greater<>();
  s.open.clear();
  s.cost[from] = 0;
  s.touched.push_back(from);
  s.open.push_back({bound(from), 0.0, from});
  while (!s.open.empty()) {
    std::pop_heap(s.open.begin(), s.open.end(), later);
    const entry top = s.open.back();
    s.open.pop_back();
    if (top.spent > s.cost[top.n]) {
      continue;
    }
    if (top.n == to) {
      break;
    }
    for (std::uint32_t k = g.first[top.n]; k < g.last[top.n]; ++k) {
      const link l = g.links[k];
      const double c = top.spent + l.weight;
      if (c >= s.cost[l.to]) {
        continue;
      }
      if (s.cost[l.to] == unreached) {
        s.touched.push_back(l.to);
      }
      s.cost[l.to] = c;
      s.via[l.to] = l.edge;
      s.open.push_back({c + bound(l.to), c, l.to});
      std::push_heap(s.open.begin(), s.open.end(), later);
    }
  }
  path.clear();
  if (s.cost[to] != unreached) {
    for (std::uint32_t n = to; n != from;) {
      const edge &ed = g.edges[s.via[n]];
      path.push_back(s.via[n]);
      n = ed.a == n ? ed.b : ed.a;
    }
  }
  for (const std::uint32_t n : s.touched) {
    s.cost[n] = unreached;
  }
  s.touched.clear();
}

// The jumps from x that a lighter way outweighs, out of the links: a
// Dijkstra search from x, which settles at most near_settled nodes and
// none as heavy as x's heaviest jump.  Any way found lighter than a jump
// by more than rounding shows it on no lightest path (as for a triangle,
// see drop_outweighed), be that way the lightest or not.
constexpr std::size_t near_settled = 32;

void drop_outweighed_from(graph &g, std::uint32_t x, search &s,
                          std::vector<std::uint32_t> &drop) {
  double heaviest = 0;
  for (std::uint32_t k = g.first[x]; k < g.last[x]; ++k) {
    heaviest = std::max(heaviest, g.links[k].weight);
  }
  const auto later = std::greater<>();
  s.open.clear();
  s.cost[x] = 0;
  s.touched.push_back(x);
  s.open.push_back({0.0, 0.0, x});
  std::size_t settled = 0;
  while (!s.open.empty() && settled < near_settled) {
    std::pop_heap(s.open.begin(), s.open.end(), later);
    const entry top = s.open.back();
    s.open.pop_back();
    if (top.spent > s.cost[top.n]) {
      continue;
    }
    if (top.spent >= heaviest) {
      break;
    }
    ++settled;
    for (std::uint32_t k = g.first[top.n]; k < g.last[top.n]; ++k) {
      const link l = g.links[k];
      const double c = top.spent + l.weight;
      if (c < s.cost[l.to]) {
        if (s.cost[l.to] == unreached) {
          s.touched.push_back(l.to);
        }
        s.cost[l.to] = c;
        s.open.push_back({c, c, l.to});
        std::push_heap(s.open.begin(), s.open.end(), later);
      }
    }
  }
  drop.clear();
  for (std::uint32_t k = g.first[x]; k < g.last[x]; ++k) {
    if (s.cost[g.links[k].to] < g.links[k].weight - margin) {
      drop.push_back(g.links[k].edge);
    }
  }
  for (const std::uint32_t e : drop) {
    unlink(g, e);
  }
  for (const std::uint32_t n : s.touched) {
    s.cost[n] = unreached;
  }
  s.touched.clear();
}

// How many pairs are routed between two sweeps of every node for the
// jumps that longer ways outweigh: the triangles are looked at as the
// weights fall, the longer ways only now and then, as a sweep costs as
// much as some hundreds of searches.
constexpr std::size_t pairs_between_sweeps = 20000;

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
  search s{std::vector<double>(g.nodes.size(), unreached),
           std::vector<std::uint32_t>(g.nodes.size()),
           {},
           {}};
  std::vector<std::uint32_t> mark(g.nodes.size(), 0);
  for (std::uint32_t e = 0; e < g.edges.size(); ++e) {
    if (g.edges[e].kept) {
      drop_outweighed(g, e, mark);
    }
  }
  std::vector<std::uint32_t> path;
  std::vector<std::uint32_t> dropped;
  std::size_t routed = 0;
  for (const trade_pair &p : trade_pairs(g, worlds)) {
    if (routed++ % pairs_between_sweeps == 0) {
      for (std::uint32_t n = 0; n < g.nodes.size(); ++n) {
        drop_outweighed_from(g, n, s, dropped);
      }
    }
    lightest_path(g, p.a, p.b, per_parsec, s, path);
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
        ed.weight = cheapened(ed.weight, ed.parsecs);
        ++ed.cheapened;
        per_parsec = std::min(per_parsec, ed.weight / ed.parsecs);
        relink_weight(g, e);
        drop_outweighed(g, e, mark);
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
