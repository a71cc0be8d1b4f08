/*
 * Turns a world's fields into numbers through small functions that share only constant tables.
 * read_profile fills in starport, population and tech level, and world_trade_number and importance
 * rate a single world from them. bilateral_trade_number joins two world trade numbers with
 * distance, allegiances and remarks, and credits turns the result into money. jump_weight,
 * cheapenings and cheapened price a jump instead, with importance lowering the weight.
 */
#include "trade_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Division rounded down, for negative numbers too.
constexpr int floor_div(int a, int b) {
  // C++ division truncates toward zero, so with a remainder and mixed signs the quotient is one
  // too high: -7 / 2 gives -3, and this returns -4.
  const int q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Compares whole blank-separated pieces, so "Ni" is not found inside "Nil".
bool has_code(std::string_view remarks, std::string_view code) {
  std::size_t at = 0;
  while (at < remarks.size()) {
    const std::size_t end =
        std::min(remarks.find_first_of(" \t", at), remarks.size());
    if (remarks.substr(at, end - at) == code) {
      return true;
    }
    at = end + 1;
  }
  return false;
}

bool has_any(std::string_view remarks,
             std::initializer_list<std::string_view> codes) {
  return std::any_of(codes.begin(), codes.end(),
                     [&](std::string_view c) { return has_code(remarks, c); });
}

// The allegiances that are nobody's allies.
bool unallied(std::string_view code) {
  // Two worlds with the same code from this list still do not count as allies, since allies() asks
  // here before it compares.
  return code.empty() || code == "--" || code == "----" || code == "??" ||
         code == "Xx" || code == "Wild" || code.starts_with("Na") ||
         code.starts_with("Cs") || code.starts_with("Va");
}

// By distance in parsecs: the first distance of each step of the
// modifier, and the modifier from there on.
struct distance_step {
  int from;
  int modifier;
};
// Must stay in rising order: distance_modifier keeps the last step reached, so 7 parsecs passes 0,
// 2, 3 and 6 and ends at -3.
constexpr std::array<distance_step, 11> distance_steps = {{
    {0, 0},
    {2, -1},
    {3, -2},
    {6, -3},
    {10, -4},
    {20, -5},
    {30, -6},
    {60, -7},
    {100, -8},
    {200, -9},
    {300, -10},
}};

// By world trade number from 8 down: the radius of its pairs.
struct radius_step {
  int wtn;
  int radius;
};
// Must stay in falling order: pair_radius returns at the first step met.
constexpr std::array<radius_step, 6> radius_steps = {{
    {14, 599},
    {13, 299},
    {12, 99},
    {11, 59},
    {10, 29},
    {9, 9},
}};

// The bases that add to a world's importance, as the whole field.
constexpr std::array<std::string_view, 9> important_bases = {
    "NS", "NW", "W", "D", "X", "KV", "RT", "CK", "KM"};

}  // namespace

int ehex_value(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  // Lower case counts as anything else and gives 0.
  if (digit < 'A' || digit > 'Z' || digit == 'I' || digit == 'O') {
    return 0;
  }
  return 10 + (digit - 'A') - (digit > 'I' ? 1 : 0) - (digit > 'O' ? 1 : 0);
}

// Reads by position: "A788899-C" gives starport A, population 8 from index 4 and tech level 12
// from index 8. A profile too short for a field gives '?' or 0 there.
void read_profile(std::string_view profile, trade_world &world) {
  world.starport = profile.empty() ? '?' : profile[0];
  world.population = profile.size() > 4 ? ehex_value(profile[4]) : 0;
  world.tech = profile.size() > 8 ? ehex_value(profile[8]) : 0;
}

// From column 1, row 1 to column 3, row 1, z goes from 0 to -1, so the differences are 2, -1 and
// -1 and the distance is 2. Rounding down keeps the column stagger regular across column 0 into
// negative columns.
int hex_distance(int column, int row, int other_column, int other_row) {
  // Cube coordinates: x the column, z the row less half the column
  // (rounded up), y what makes the three add up to nothing.
  const int z1 = row - floor_div(column + 1, 2);
  const int z2 = other_row - floor_div(other_column + 1, 2);
  const int dx = other_column - column;
  const int dz = z2 - z1;
  const int dy = -dx - dz;
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

bool takes_part(const trade_world &world) {
  return world.zone != "R" && world.zone != "F" &&
         !has_any(world.remarks, {"Ba", "Di"});
}

// Population 8 and tech level 12 give 8 + 2 = 10; starport A then makes it floor(43 / 4) = 10,
// starport C 9 and starport X 2.
int world_trade_number(const trade_world &world) {
  int w = world.population;
  w -= world.tech == 0 ? 1 : 0;
  w += (world.tech >= 5 ? 1 : 0) + (world.tech >= 9 ? 1 : 0) +
       (world.tech >= 15 ? 1 : 0);
  switch (world.starport) {
    case 'A':
      w = floor_div(3 * w + 13, 4);
      break;
    case 'B':
      w = floor_div(3 * w + 11, 4);
      break;
    case 'C':
      // The two lines cross at w = 9: below it the second is the smaller, above it the first. For
      // D they cross at 7, for E at 5.
      w = std::min(floor_div(w + 9, 2), floor_div(3 * w + 9, 4));
      break;
    case 'D':
      w = std::min(floor_div(w + 7, 2), floor_div(3 * w + 7, 4));
      break;
    case 'E':
      w = std::min(floor_div(w + 5, 2), floor_div(3 * w + 5, 4));
      break;
    case 'X':
      w = floor_div(w - 5, 2);
      break;
    default:
      break;
  }
  // A small world with starport X falls below zero, as w = 2 gives -2.
  return std::max(w, 0);
}

// Can be negative. Tech level 9 and populations 7 and 8 change nothing, while tech level 16 earns
// both tech points.
int importance(const trade_world &world) {
  int ix = 0;
  const char port = world.starport;
  ix += (port == 'A' || port == 'B') ? 1 : 0;
  ix -= (port == 'D' || port == 'E' || port == 'X') ? 1 : 0;
  ix -= world.tech <= 8 ? 1 : 0;
  ix += (world.tech >= 10 ? 1 : 0) + (world.tech >= 16 ? 1 : 0);
  ix -= world.population <= 6 ? 1 : 0;
  ix += world.population >= 9 ? 1 : 0;
  for (const std::string_view code : {"Ag", "Ri", "In"}) {
    ix += has_code(world.remarks, code) ? 1 : 0;
  }
  ix += std::find(important_bases.begin(), important_bases.end(),
                  world.bases) != important_bases.end()
            ? 1
            : 0;
  return ix;
}

bool allies(std::string_view code, std::string_view other) {
  if (unallied(code) || unallied(other)) {
    return false;
  }
  // The first two characters are enough, so "ImDd" and "ImDv" are allies here, though jump_weight
  // compares the full codes.
  return code == other || (code.size() >= 2 && other.size() >= 2 &&
                           code.substr(0, 2) == other.substr(0, 2));
}

int distance_modifier(int parsecs) {
  int modifier = 0;
  for (const distance_step &s : distance_steps) {
    if (parsecs >= s.from) {
      modifier = s.modifier;
    }
  }
  return modifier;
}

int bilateral_trade_number(const trade_world &a, int wtn_a,
                           const trade_world &b, int wtn_b, int parsecs) {
  int btn = wtn_a + wtn_b;
  btn -= allies(a.allegiance, b.allegiance) ? 0 : 1;
  // "Wild" is also unallied, so such a pair loses 2 in all.
  btn -= (a.allegiance == "Wild" || b.allegiance == "Wild") ? 1 : 0;
  const auto one_way = [](const trade_world &x, const trade_world &y,
                          std::string_view code,
                          std::initializer_list<std::string_view> others) {
    return has_code(x.remarks, code) && has_any(y.remarks, others);
  };
  const std::initializer_list<std::string_view> needs_food = {
      "As", "De", "Fl", "He", "Ic", "Na", "Oc", "Va", "Wa"};
  // One point at most, even when the match holds in both directions.
  btn += (one_way(a, b, "Ag", needs_food) || one_way(b, a, "Ag", needs_food))
             ? 1
             : 0;
  btn += (one_way(a, b, "In", {"Ni"}) || one_way(b, a, "In", {"Ni"})) ? 1 : 0;
  btn += distance_modifier(parsecs);
  // The cap comes last, after bonuses and distance: 14 and 6 start at 20 but end at 13 at most.
  // Nothing holds the result above zero, so credits() handles negatives.
  return std::min(btn, 2 * std::min(wtn_a, wtn_b) + 1);
}

std::uint64_t credits(int btn) {
  if (btn < 0) {
    return 0;
  }
  // 10^19 and more do not fit, and no two worlds come near it: the most
  // there is stands for them.
  const int power = btn / 2;
  // The largest number worked out is 37, at 5 * 10^18, which still fits in 64 bits.
  if (power > 18) {
    return UINT64_MAX;
  }
  std::uint64_t value = 1;
  for (int i = 0; i < power; ++i) {
    value *= 10;
  }
  return btn % 2 == 0 ? value : 5 * value;
}

int trade_class(std::uint64_t trade) {
  if (trade < 100000000U) {
    return -1;
  }
  // The small addition lifts trade just under a power of ten into the next class: 990000000 has a
  // logarithm of about 8.996 and gets class 1. The exact test above still keeps 99000000 at -1.
  const auto c = static_cast<int>(
      std::floor(std::log10(static_cast<long double>(trade)) + 0.005L));
  return std::min(c - 8, 6);
}

int pair_radius(int larger_wtn) {
  for (const radius_step &s : radius_steps) {
    if (larger_wtn >= s.wtn) {
      return s.radius;
    }
  }
  // World trade numbers of 8 and less look no further than one jump.
  return jump_limit;
}

namespace {

// The base weight of a jump by its length, 1 to 4 parsecs.
constexpr std::array<double, 4> base_weights = {30, 50, 75, 130};
static_assert(base_weights.size() == jump_limit, "a weight for each length");

bool poor_port(char port) {
  return port != 'A' && port != 'B';
}
bool poorer_port(char port) {
  return port != 'A' && port != 'B' && port != 'C';
}

}  // namespace

// Each surcharge is added once per jump, even if both worlds call for it. Two parsecs between A
// and D ports of one allegiance weigh 50 + 25 + 25 = 100; importances of 2 and -1 make that 99.
double jump_weight(const trade_world &a, int ix_a, const trade_world &b,
                   int ix_b, int parsecs) {
  // at() throws for a length outside 1 to jump_limit.
  double w = base_weights.at(static_cast<std::size_t>(parsecs - 1));
  w += a.allegiance != b.allegiance ? 25 : 0;
  w += poor_port(a.starport) || poor_port(b.starport) ? 25 : 0;
  w += poorer_port(a.starport) || poorer_port(b.starport) ? 25 : 0;
  return std::max(w - ix_a - ix_b, 1.0);
}

// A first weight of 30 over 1 parsec leaves 299, whose logarithm ratio is about 54.1, so the count
// is 1 + 55 = 56. parsecs must not be 0, as it divides.
int cheapenings(double first_weight, int parsecs) {
  const double left = first_weight / (0.1 * parsecs) - 1;
  // Keeps zero and negative numbers out of the logarithm, and the count at 1 or more.
  if (left <= 1) {
    return 1;
  }
  return 1 + static_cast<int>(std::ceil(std::log(left) / -std::log(0.9)));
}

// The gap to the length shrinks by a tenth each time: 30 over 1 parsec becomes 27.1, then 24.49.
double cheapened(double weight, int parsecs) {
  return weight - (weight - parsecs) / 10;
}
