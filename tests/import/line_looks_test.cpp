// The looks of borders and routes where the metadata gives none: no two
// allegiances' borders share both a pattern and a grey that prints alike.
#include "line_looks.h"

#include "bases.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

published_border border(const std::string &allegiance, line_look look = {}) {
  return {.allegiance = allegiance, .look = look};
}

// Whether two looks would print alike in grey.
bool alike(const line_look &a, const line_look &b) {
  return a.style == b.style &&
         std::fabs(grey_of(*a.colour) - grey_of(*b.colour)) < greys_alike;
}

TEST(LineLooksTest, BordersToldApartInGrey) {
  struct Case {
    const char *label;
    std::vector<published_border> borders;
  };
  const rgb grey_red{200, 60, 60}, grey_green{40, 140, 40};
  const std::vector<Case> cases = {
      {"the palette's colours",
       {border("Aa"), border("Bb"), border("Cc"), border("Dd"), border("Ee"),
        border("Ff")}},
      {"colours of one grey",
       {border("Aa", {grey_red, {}, {}}), border("Bb", {grey_green, {}, {}}),
        border("Cc", {grey_red, {}, {}}), border("Dd", {grey_green, {}, {}})}},
      {"one given style",
       {border("Aa", {{}, line_style::dashed, {}}), border("Bb"),
        border("Cc")}},
      {"no allegiance", {border(""), border(""), border("Aa")}},
  };
  for (const Case &c : cases) {
    const std::vector<line_look> looks = border_looks(c.borders);
    ASSERT_EQ(looks.size(), c.borders.size()) << c.label;
    for (std::size_t i = 0; i < looks.size(); ++i) {
      ASSERT_TRUE(looks[i].colour && looks[i].style) << c.label << i;
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(alike(looks[i], looks[j])) << c.label << j << i;
      }
    }
  }
}

TEST(LineLooksTest, WhatTheMetadataSaysIsKept) {
  const rgb blue{0, 0, 255};
  const std::vector<line_look> looks =
      border_looks({border("Aa", {blue, line_style::dotted, 2}), border("Bb"),
                    border("Aa"), border("Aa", {{}, {}, 3})});
  EXPECT_EQ(looks[0].colour, blue);
  EXPECT_EQ(looks[0].style, line_style::dotted);
  EXPECT_EQ(looks[0].width, 2);
  // Borders of one allegiance look as its first does, their own width
  // over it.
  EXPECT_EQ(looks[2].colour, blue);
  EXPECT_EQ(looks[2].style, line_style::dotted);
  EXPECT_EQ(looks[3].width, 3);
  EXPECT_NE(looks[1].colour, blue);

  // Routes: a colour for each type, one for routes of none, their own
  // where given.
  std::vector<published_route> routes(4);
  routes[0].type = "Trade";
  routes[1].type = "Trunk";
  routes[2].type = "Trade";
  routes[3].look.colour = blue;
  const std::vector<line_look> r = route_looks(routes);
  EXPECT_EQ(r[0].colour, r[2].colour);
  EXPECT_NE(r[0].colour, r[1].colour);
  EXPECT_EQ(r[3].colour, blue);
  EXPECT_FALSE(r[0].style);
}

// The letters of a row's bases that the atlas marks by letter: those of
// no mark, each once; no byte of a character that is no letter.
TEST(LineLooksTest, BaseLettersWithoutAMark) {
  const std::pair<const char *, const char *> cases[] = {
      {"NS", ""},           {"C", "C"},       {"CMC", "CM"}, {"NCW", "C"},
      {"C\xc3\x98M", "CM"}, {"\xc3\xa9", ""}, {"", ""},      {"-", ""},
      {"RT", "RT"}};
  for (const auto &[bases, letters] : cases) {
    EXPECT_EQ(unmarked_codes(bases), letters) << bases;
  }
  EXPECT_EQ(base_kind_name('C'), "corsair base");
  EXPECT_EQ(base_kind_name('Q'), "base");
}

}  // namespace
