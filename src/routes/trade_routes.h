// The routes that trade takes between the worlds of a region: the jump
// graph of the worlds that trade, its busiest worlds pruned, each pair
// that trades routed over the lightest path by the weights as they
// stand, each jump made cheaper by the trade it carries, and the credits
// that each jump carries in the end.
#ifndef QUORIN_ROUTES_TRADE_ROUTES_H_
#define QUORIN_ROUTES_TRADE_ROUTES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "trade_rules.h"

// A jump that carries trade: its worlds by their index among the worlds
// given, the first of them the one before in hex order (column, then
// row); its length; the credits of the pairs routed over it.
struct trade_jump {
  std::size_t from = 0;
  std::size_t to = 0;
  int parsecs = 0;
  std::uint64_t credits = 0;
  bool operator==(const trade_jump &) const = default;
};

// The most jumps a world keeps, and the fewest that a pruned jump's other
// world must have left.
constexpr std::size_t most_jumps = 30;
constexpr std::size_t fewest_jumps = 15;

// The jump graph: every jump of up to max_jump parsecs (1 to jump_limit)
// between two worlds that trade, less those that the pruning of the
// busiest worlds drops, each with no credits yet, in the hex order of its
// worlds.
std::vector<trade_jump> jump_graph(const std::vector<trade_world> &worlds,
                                   int max_jump = jump_limit);

// Every jump that carries trade, the most credits first, then in the
// hex order of its worlds.  Worlds in one hex after the first there are
// left out, as the maps leave them out.  Jumps are of up to max_jump
// parsecs, 1 to jump_limit.
std::vector<trade_jump> trade_routes(const std::vector<trade_world> &worlds,
                                     int max_jump = jump_limit);

#endif  // QUORIN_ROUTES_TRADE_ROUTES_H_
