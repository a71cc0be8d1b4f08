// The rules of the trade between worlds, a case to a row.
#include "trade_rules.h"

#include <gtest/gtest.h>

namespace {

// The defaults make a plain world: two of them are allies by "Im", and empty remarks, bases and
// zone add nothing and bar nothing, so a row that gives one of these tests that one alone. The
// starport, population and tech level come from the profile, by read_profile.
trade_world world(std::string_view profile, std::string remarks = "",
                  std::string allegiance = "Im", std::string bases = "",
                  std::string zone = "") {
  trade_world w;
  read_profile(profile, w);
  w.remarks = std::move(remarks);
  w.allegiance = std::move(allegiance);
  w.bases = std::move(bases);
  w.zone = std::move(zone);
  return w;
}

TEST(TradeRulesTest, ExtendedHex) {
  const std::pair<char, int> cases[] = {
      {'0', 0},  {'9', 9},  {'A', 10}, {'H', 17}, {'J', 18}, {'N', 22},
      {'P', 23}, {'Z', 33}, {'I', 0},  {'O', 0},  {'?', 0},  {'a', 0}};
  for (const auto &[digit, value] : cases) {
    EXPECT_EQ(ehex_value(digit), value) << digit;
  }
  // The population is the fifth character, J, and the tech level the one after the dash, H: both
  // are past 9, so both must be read as extended digits.
  const trade_world w = world("B7A9J88-H");
  EXPECT_EQ(w.starport, 'B');
  EXPECT_EQ(w.population, 18);
  EXPECT_EQ(w.tech, 17);
}

// The columns are staggered: an even one lies half a hex lower, so 0101 touches 0201 but is 2
// parsecs from 0202. Each column crossed gives half a row free: from 0101 to 0503 four steps
// across also bring the two rows down, 4 parsecs, and 0504 costs a fifth. Columns below 0 must
// keep the same stagger, though -1 % 2 is -1 in C++, not 1.
TEST(TradeRulesTest, Distance) {
  struct Case {
    int c1, r1, c2, r2, parsecs;
  };
  const Case cases[] = {
      {1, 1, 2, 1, 1},
      {2, 1, 1, 2, 1},
      {1, 1, 2, 2, 2},
      {1, 1, 1, 1, 0},
      {1, 1, 1, 5, 4},
      {2, 1, 3, 1, 1},
      {2, 1, 3, 2, 1},
      {2, 2, 3, 1, 2},
      {1, 1, 5, 1, 4},
      {1, 1, 5, 3, 4},
      {1, 1, 5, 4, 5},
      {32, 10, 33, 10, 1},
      {32, 40, 32, 41, 1},
      {0, 1, 1, 1, 1},
      {-1, 1, 0, 2, 2},
      {-1, 1, 0, 1, 1},
      {-3, -5, -3, -1, 4},
      {1, 1, 33, 1, 32},
      // an even column to the left of 0, as 30 is of 32
      {-2, 5, -1, 6, 1},
      {-2, 5, -1, 4, 2},
      {30, 5, 31, 4, 2},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(hex_distance(c.c1, c.r1, c.c2, c.r2), c.parsecs)
        << c.c1 << "," << c.r1 << " " << c.c2 << "," << c.r2;
    // The way back must be as long; a stagger taken from the wrong one of the two columns would
    // show here.
    EXPECT_EQ(hex_distance(c.c2, c.r2, c.c1, c.r1), c.parsecs);
  }
}

// w is the population plus a step for the tech level: -1 at 0, none at 4, 1 at 5, 2 at 9, 3 at F.
// With s for the starport (13, 11, 9, 7, 5 for A to E, -5 for X) the number is the smaller of (w +
// s) / 2 and (3w + s) / 4. So D000305-5 has w = 3 + 1 = 4: 11 / 2 = 5 and 19 / 4 = 4, which gives
// 4.
TEST(TradeRulesTest, WorldTradeNumber) {
  struct Case {
    const char *profile;
    int wtn;
  };
  const Case cases[] = {
      // population 6, tech 4 (no step): w = 6
      {"A000600-4", 7},  // (18 + 13) / 4
      {"B000600-4", 7},  // (18 + 11) / 4
      {"C000600-4", 6},  // min(15 / 2, 27 / 4)
      {"D000600-4", 6},  // min(13 / 2, 25 / 4)
      {"E000600-4", 5},  // min(11 / 2, 23 / 4)
      {"X000600-4", 0},  // 1 / 2
      {"?000600-4", 6},  // as it is
      {"Y000600-4", 6},
      // the tech-level steps, at starport A: w = 6 + steps
      {"A000600-0", 7},   // w 5: 28 / 4
      {"A000600-5", 8},   // w 7: 34 / 4
      {"A000600-9", 9},   // w 8: 37 / 4
      {"A000600-F", 10},  // w 9: 40 / 4
      // rounded down below 0, then never below 0
      {"X000000-0", 0},   // w -1: -6 / 2 = -3
      {"E000000-0", 0},   // min(4 / 2, 2 / 4): 0
      {"E000100-0", 1},   // w 0: min(5 / 2, 5 / 4)
      {"A000A00-F", 13},  // w 13: 52 / 4
      {"D000305-5", 4},   // w 4: min(11 / 2, 19 / 4)
      {"E000800-A", 7},   // w 10: min(15 / 2, 35 / 4)
      {"A0005", 6},       // no tech level, so 0: w 4, 25 / 4
  };
  for (const Case &c : cases) {
    EXPECT_EQ(world_trade_number(world(c.profile)), c.wtn) << c.profile;
  }
}

// Zone A does not keep a world out, but R and F do, and so does a remark of Ba or Di, even beside
// other codes.
TEST(TradeRulesTest, TakingPart) {
  EXPECT_TRUE(takes_part(world("A000600-4", "Ag")));
  EXPECT_TRUE(takes_part(world("A000600-4", "", "Im", "", "A")));
  EXPECT_FALSE(takes_part(world("A000600-4", "", "Im", "", "R")));
  EXPECT_FALSE(takes_part(world("A000600-4", "", "Im", "", "F")));
  EXPECT_FALSE(takes_part(world("A000600-4", "Ag Ba")));
  EXPECT_FALSE(takes_part(world("A000600-4", "Di")));
  EXPECT_TRUE(takes_part(world("A000600-4", "Bak Dif")));  // whole codes
  EXPECT_FALSE(takes_part(world("A000600-4", "Ni\tBa")));  // any blank apart
}

// The parts simply add up, from a first row that scores 0. The last row has them together:
// starport A 1, tech 16 passes both steps for 2, population 10 gives 1, three remarks 3 and the
// base 1, which makes 8.
TEST(TradeRulesTest, Importance) {
  struct Case {
    const char *profile;
    const char *remarks;
    const char *bases;
    int ix;
  };
  const Case cases[] = {
      {"C000700-9", "", "", 0},  // nothing adds or takes away
      {"A000700-9", "", "", 1},  // starport A
      {"B000700-9", "", "", 1},
      {"D000700-9", "", "", -1},  // D, E, X
      {"X000700-9", "", "", -1},
      {"C000700-8", "", "", -1},  // tech 8 or less
      {"C000700-A", "", "", 1},   // 10 or more
      {"C000700-G", "", "", 2},   // 16 or more
      {"C000600-9", "", "", -1},  // population 6 or less
      {"C000900-9", "", "", 1},   // 9 or more
      {"C000700-9", "Ag Ri In", "", 3},
      {"C000700-9", "Agr", "", 0},
      {"C000700-9", "", "NS", 1},  // the whole field, one of the list
      {"C000700-9", "", "KM", 1},
      {"C000700-9", "", "N", 0},
      {"C000700-9", "", "NSW", 0},
      {"A000A00-G", "Ag Ri In", "D", 8},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(importance(world(c.profile, c.remarks, "Im", c.bases)), c.ix)
        << c.profile << " " << c.remarks << " " << c.bases;
  }
}

// Allies share the first two letters, so ImDd goes with ImSy. Some codes have no allies, not even
// worlds of the same code: the empty one, dashes, question marks, and those that begin with Xx,
// Na, Cs, Va or Wi. A code of one letter matches itself but not a longer one.
TEST(TradeRulesTest, Allies) {
  struct Case {
    const char *a, *b;
    bool allied;
  };
  const Case cases[] = {
      {"ImDd", "ImDd", true},  {"ImDd", "ImSy", true},  {"ImDd", "ZhIN", false},
      {"Im", "Im", true},      {"", "", false},         {"--", "--", false},
      {"----", "----", false}, {"??", "??", false},     {"Xx", "Xx", false},
      {"NaHu", "NaHu", false}, {"CsIm", "CsIm", false}, {"VaEx", "VaEx", false},
      {"Wild", "Wild", false}, {"I", "I", true},        {"I", "Im", false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(allies(c.a, c.b), c.allied) << c.a << " " << c.b;
    EXPECT_EQ(allies(c.b, c.a), c.allied) << c.b << " " << c.a;
  }
}

// The rows stand in pairs at the edges of the bands, the last distance of one and the first of the
// next: 19 is still -4, 20 is -5. From 300 parsecs on the modifier stays at -10.
TEST(TradeRulesTest, DistanceModifier) {
  const std::pair<int, int> cases[] = {
      {0, 0},    {1, 0},     {2, -1},    {3, -2},   {5, -2},   {6, -3},
      {9, -3},   {10, -4},   {19, -4},   {20, -5},  {29, -5},  {30, -6},
      {59, -6},  {60, -7},   {99, -7},   {100, -8}, {199, -8}, {200, -9},
      {299, -9}, {300, -10}, {5000, -10}};
  for (const auto &[parsecs, modifier] : cases) {
    EXPECT_EQ(distance_modifier(parsecs), modifier) << parsecs;
  }
}

TEST(TradeRulesTest, BilateralTradeNumber) {
  struct Case {
    const char *label;
    trade_world a, b;
    // The world trade numbers are given here, not worked out from the profiles, so that the cap
    // can be tried with 9 and 4 on two like worlds.
    int wtn_a, wtn_b, parsecs, btn;
  };
  const trade_world plain = world("A000600-4");
  const Case cases[] = {
      {"allies, near", plain, plain, 7, 7, 1, 14},
      {"not allies", plain, world("A000600-4", "", "Zh"), 7, 7, 1, 13},
      {"Wild: not allies, and one more", plain, world("A000600-4", "", "Wild"),
       7, 7, 1, 12},
      {"Ag and a world that needs food", world("A000600-4", "Ag"),
       world("A000600-4", "De Po"), 7, 7, 1, 15},
      {"the other way round, once", world("A000600-4", "Ag Wa"),
       world("A000600-4", "Ag De"), 7, 7, 1, 15},
      {"In and Ni", world("A000600-4", "Ni"), world("A000600-4", "In"), 7, 7, 1,
       15},
      {"both", world("A000600-4", "Ag In"), world("A000600-4", "Ni Wa"), 7, 7,
       1, 15},
      {"Ag alone", world("A000600-4", "Ag"), plain, 7, 7, 1, 14},
      {"a world that needs food alone", plain, world("A000600-4", "Wa De"), 7,
       7, 1, 14},
      {"In alone", world("A000600-4", "In"), world("A000600-4", "Ag"), 7, 7, 1,
       14},
      {"the distance", plain, plain, 7, 7, 6, 11},
      {"the cap, twice the smaller and one", plain, plain, 9, 4, 1, 9},
      {"the cap after the distance", plain, plain, 9, 5, 2, 11},
  };
  // The order of the steps matters in the last row: 9 + 5 - 1 = 13 is cut to 2 * 5 + 1 = 11, while
  // cutting first would leave 10. Two worlds of 7 have a cap of 15, so a pair with both kinds of
  // extra trade, 16, also ends at 15.
  for (const Case &c : cases) {
    EXPECT_EQ(bilateral_trade_number(c.a, c.wtn_a, c.b, c.wtn_b, c.parsecs),
              c.btn)
        << c.label;
  }
}

// An even number 2k is worth 10^k credits and an odd one, 2k + 1, 5 * 10^k: 13 is 5 * 10^6 and 14
// is 10^7. From 37 to 38 the value goes to the largest 64-bit number, and below 0 it is 0.
TEST(TradeRulesTest, CreditsAndClasses) {
  const std::pair<int, std::uint64_t> worth[] = {{0, 1},
                                                 {1, 5},
                                                 {2, 10},
                                                 {13, 5000000},
                                                 {14, 10000000},
                                                 {16, 100000000},
                                                 {37, 5000000000000000000U},
                                                 {38, UINT64_MAX},
                                                 {-1, 0}};
  for (const auto &[btn, value] : worth) {
    EXPECT_EQ(credits(btn), value) << btn;
  }
  // Each class is a power of ten, 0 from 10^8, with -1 for less and 6 as the highest. Class 1
  // begins a little under 10^9: the logarithms of 988 and 989 million, 8.9948 and 8.9952, lie on
  // either side of 8.995, which is 9.00 to two places.
  const std::pair<std::uint64_t, int> classes[] = {
      {99999999, -1},   {100000000, 0},        {500000000, 0},
      {988000000, 0},   {989000000, 1},        {1000000000, 1},
      {10000000000, 2}, {1000000000000000, 6}, {UINT64_MAX, 6}};
  for (const auto &[trade, c] : classes) {
    EXPECT_EQ(trade_class(trade), c) << trade;
  }
}

// The radius is flat at 4 up to 8 and at 599 from 14 on. Between them, 9, 29, 59, 99 and 299 are
// each the last distance before distance_modifier falls by one more, so a change to those bands
// touches this table too.
TEST(TradeRulesTest, PairRadius) {
  const std::pair<int, int> cases[] = {{0, 4},    {6, 4},   {8, 4},   {9, 9},
                                       {10, 29},  {11, 59}, {12, 99}, {13, 299},
                                       {14, 599}, {20, 599}};
  for (const auto &[wtn, radius] : cases) {
    EXPECT_EQ(pair_radius(wtn), radius) << wtn;
  }
}

// The first weight of a jump: 30, 50, 75 and 130 by its length; 25 more
// between allegiances; 25 where a starport is C or poorer, 25 more where
// one is D or poorer; less both worlds' importance (given here).
TEST(TradeRulesTest, JumpWeight) {
  struct Case {
    const char *label;
    trade_world a, b;
    int ix_a, ix_b, parsecs;
    double weight;
  };
  const trade_world a = world("A000900-C");
  const Case cases[] = {
      {"1 parsec", a, a, 0, 0, 1, 30},
      {"2 parsecs", a, a, 0, 0, 2, 50},
      {"3 parsecs", a, a, 0, 0, 3, 75},
      {"4 parsecs", a, a, 0, 0, 4, 130},
      {"less the importance", a, a, 3, 2, 1, 25},
      {"B is as good as A", a, world("B000900-C"), 0, 0, 1, 30},
      {"another allegiance", a, world("A000900-C", "", "Zh"), 0, 0, 1, 55},
      {"C", a, world("C000900-C"), 0, 0, 1, 55},
      {"C, the other way", world("C000900-C"), a, 0, 0, 1, 55},
      {"D", a, world("D000900-C"), 0, 0, 2, 100},
      {"E", world("E000900-C"), a, 0, 0, 1, 80},
      {"X", a, world("X000900-C"), 0, 0, 1, 80},
      {"unknown", world("?000900-C"), a, 0, 0, 1, 80},
      {"C and D, once each", world("C000900-C"), world("D000900-C"), 0, 0, 1,
       80},
      {"all of it", world("D000900-C", "", "Zh"), a, -1, 3, 4, 203},
      {"at least 1", a, a, 20, 20, 1, 1},
  };
  // The row with everything is 130 + 25 + 25 + 25 - (-1 + 3) = 203: a negative importance makes a
  // jump heavier. The last row, 30 - 40, is held at 1. The starports count once for the jump, not
  // once for each world. Whole numbers this small are exact in a double, so a plain comparison
  // will do.
  for (const Case &c : cases) {
    EXPECT_EQ(jump_weight(c.a, c.ix_a, c.b, c.ix_b, c.parsecs), c.weight)
        << c.label;
  }
}

// How often a jump is made cheaper: 1 + the steps of a tenth that take
// its weight over its length down to a tenth of its length, rounded up;
// and each step.
TEST(TradeRulesTest, Cheapening) {
  struct Case {
    double first_weight;
    int parsecs, times;
  };
  // For 24 over 1 parsec the excess is 23, and 23 * 0.9^n first falls below 0.1 at n = 52, so 53
  // times. A weight already under the length needs no step, which leaves the 1.
  const Case cases[] = {{24, 1, 53},  {49, 1, 60}, {44, 2, 53},
                        {124, 4, 56}, {0.5, 4, 1}, {0.2, 1, 1}};
  for (const Case &c : cases) {
    EXPECT_EQ(cheapenings(c.first_weight, c.parsecs), c.times)
        << c.first_weight << " " << c.parsecs;
  }
  // The tenth comes off the excess over the length, not off the whole weight: 1 + 23 * 0.9 = 21.7.
  // A weight equal to its length therefore stays where it is.
  EXPECT_DOUBLE_EQ(cheapened(24, 1), 21.7);
  EXPECT_DOUBLE_EQ(cheapened(124, 4), 112);
  EXPECT_DOUBLE_EQ(cheapened(4, 4), 4);
}

}  // namespace
