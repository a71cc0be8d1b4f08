// The rules of the trade between worlds, one function each: how far two
// hexes are apart, what a world trades (its world trade number) and how
// much it matters (its importance), what two worlds trade with each
// other (their bilateral trade number) and what that is worth.  The
// routes between them are worked out from these elsewhere.
#ifndef QUORIN_ROUTES_TRADE_RULES_H_
#define QUORIN_ROUTES_TRADE_RULES_H_

#include <cstdint>
#include <string>
#include <string_view>

// A world as the trade sees it, its hex counted across a region of
// sectors: column 32 * X + its column, row 40 * Y + its row.
struct trade_world {
  int column = 0;
  int row = 0;
  char starport = '?';
  int population = 0;
  int tech = 0;
  std::string remarks{};  // whole codes, as written
  std::string zone{};
  std::string bases{};  // the field, blanks trimmed
  std::string allegiance{};
};

// The value of a digit of extended hex: 0 to 9, then A = 10 on, I and O
// left out; 0 for anything else.
int ehex_value(char digit);

// A world's starport, population and tech level read from its profile,
// as "A788899-C".
void read_profile(std::string_view profile, trade_world &world);

// The distance in parsecs between two hexes of a region.
int hex_distance(int column, int row, int other_column, int other_row);

// Whether a world trades at all: not in a red or forbidden zone, not
// barren, not dying back.
bool takes_part(const trade_world &world);

// What a world trades by its population, tech level and starport; 0 or
// more.
int world_trade_number(const trade_world &world);

// How much a world matters, as the trade weighs its jumps.
int importance(const trade_world &world);

// Whether two allegiances trade as allies.
bool allies(std::string_view code, std::string_view other);

// What the distance takes off two worlds' trade.
int distance_modifier(int parsecs);

// What two worlds trade with each other at a distance, by their world
// trade numbers, capped at twice the smaller one, plus one.
int bilateral_trade_number(const trade_world &a, int wtn_a,
                           const trade_world &b, int wtn_b, int parsecs);

// The least bilateral trade number of a pair that trades.
constexpr int trading_btn = 13;

// The credits of a bilateral trade number: 10 to the power of half of
// it, or for an odd one 5 times 10 to the power of half of one less.
std::uint64_t credits(int btn);

// The class of a jump's trade: 0 for 10^8 credits, 1 for 10^9 ..., at
// most 6; -1 below 10^8, a jump not drawn.
int trade_class(std::uint64_t trade);

// How far (inclusive) a pair of trading worlds is looked for, by the
// larger world trade number of the two.
int pair_radius(int larger_wtn);

// The longest jump.
constexpr int jump_limit = 4;

// What a jump of 1 to jump_limit parsecs between two worlds weighs at
// first, by its length, their allegiances and starports, less the
// importance of each (given, as a caller that weighs many jumps has it);
// at least 1.
double jump_weight(const trade_world &a, int ix_a, const trade_world &b,
                   int ix_b, int parsecs);

// How many times a jump of that first weight is made cheaper by the
// trade it carries; after that it stays as it is.
int cheapenings(double first_weight, int parsecs);

// A jump's weight made cheaper once: a tenth of what it weighs over its
// length off, so that it falls toward its length and never below.
double cheapened(double weight, int parsecs);

#endif  // QUORIN_ROUTES_TRADE_RULES_H_
