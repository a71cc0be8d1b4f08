// Colours by the names and numbers that metadata gives them, and the
// darker colour of the same hue that a too light one is drawn in.
#include "colour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stylesheet.h"

namespace {

TEST(ColourTest, NamesAndNumbers) {
  struct Case {
    const char *text;
    std::optional<rgb> colour;
  };
  const Case cases[] = {
      {"lightblue", rgb{0xad, 0xd8, 0xe6}},
      {"OliveDrab", rgb{0x6b, 0x8e, 0x23}},
      {"darkred", rgb{0x8b, 0, 0}},
      {"Khaki", rgb{0xf0, 0xe6, 0x8c}},
      {" grey ", rgb{0x80, 0x80, 0x80}},
      {"GRAY", rgb{0x80, 0x80, 0x80}},
      {"darkslategrey", rgb{0x2f, 0x4f, 0x4f}},
      {"green", rgb{0, 0x80, 0}},
      {"aliceblue", rgb{0xf0, 0xf8, 0xff}},
      {"yellowgreen", rgb{0x9a, 0xcd, 0x32}},
      {"#4AF", rgb{0x44, 0xaa, 0xff}},
      {"#40a0FF", rgb{0x40, 0xa0, 0xff}},
      {"#000", rgb{0, 0, 0}},
      {"#12345G", {}},
      {"#12", {}},
      {"#-12345", {}},
      {"40a0ff", {}},
      {"blue-ish", {}},
      {"rebeccapurple", {}},  // a later standard's, not the list's
      {"", {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read_colour(c.text), c.colour) << c.text;
  }
}

TEST(ColourTest, TooLightForPaper) {
  struct Case {
    const char *name;
    bool light;
  };
  const Case cases[] = {
      {"white", true},      {"lightyellow", true}, {"yellow", true},
      {"ivory", true},      {"khaki", false},      {"lightblue", false},
      {"lightgray", false}, {"black", false},      {"red", false},
  };
  for (const Case &c : cases) {
    const rgb colour = *read_colour(c.name);
    EXPECT_EQ(luminance(colour) > too_light, c.light) << c.name;
    const rgb shown = on_paper(colour);
    if (!c.light) {
      EXPECT_EQ(shown, colour) << c.name;
      continue;
    }
    // Darker, and of the same hue: each part scaled alike.
    EXPECT_LT(luminance(shown), 0.45) << c.name;
    EXPECT_GT(luminance(shown), 0.35) << c.name;
    const double k = shown.red / 255.0;
    for (const auto &[part, was] :
         {std::pair{shown.green, colour.green}, {shown.blue, colour.blue}}) {
      EXPECT_LE(std::abs(part - k * was), 1.0) << c.name;
    }
  }
}

TEST(StylesheetTest, RulesOfBordersAndRoutes) {
  const stylesheet sheet = read_stylesheet(
      "/* house style */ border.Qn{color:#4080ff;width:1.5}\n"
      "Route.Trunk , route.Main { color: darkgreen; style: Dashed }\n"
      "route { style: dotted; width: 0 } border.Qn { style: solid; }\n"
      "label { color: red } route.x y { color: red } border { opacity: 1 }\n"
      "border.Zh { color: red");
  EXPECT_EQ(sheet.rules.size(), 6U);
  struct Case {
    bool route;
    const char *name;
    std::optional<rgb> colour;
    std::optional<line_style> style;
    std::optional<double> width;
  };
  const Case cases[] = {
      {false, "Qn", rgb{0x40, 0x80, 0xff}, line_style::solid, 1.5},
      {false, "Zh", {}, {}, {}},
      {true, "Trunk", rgb{0, 0x64, 0}, line_style::dashed, {}},
      {true, "Main", rgb{0, 0x64, 0}, line_style::dashed, {}},
      {true, "trunk", {}, line_style::dotted, {}},
      {true, "", {}, line_style::dotted, {}},
      {false, "", {}, {}, {}},
  };
  for (const Case &c : cases) {
    const line_look look = look_of(sheet, c.route, c.name);
    EXPECT_EQ(look.colour, c.colour) << c.name;
    EXPECT_EQ(look.style, c.style) << c.name;
    EXPECT_EQ(look.width, c.width) << c.name;
  }
  // Passed over: width 0, label, route.x y, opacity and the rule with
  // no end.
  EXPECT_EQ(sheet.passed_over, 5U);
  EXPECT_EQ(sheet.first_passed, "width: 0");
}

// Rules with no blank between them, three selectors to one, and
// comments that end where a rule begins, an empty one too.
TEST(StylesheetTest, RulesWrittenClose) {
  const stylesheet sheet = read_stylesheet(
      "border.Qn{color:red}route.A,route.B,route.C{style:dotted}"
      "/**/border{width:2}/* x */route{width:3}");
  EXPECT_EQ(sheet.rules.size(), 6U);
  EXPECT_EQ(sheet.passed_over, 0U);
  const line_look qn = look_of(sheet, false, "Qn");
  EXPECT_EQ(qn.colour, (rgb{255, 0, 0}));
  EXPECT_EQ(qn.width, 2.0);
  for (const char *type : {"A", "B", "C"}) {
    const line_look route = look_of(sheet, true, type);
    EXPECT_EQ(route.style, line_style::dotted) << type;
    EXPECT_EQ(route.width, 3.0) << type;
  }
}

// A rule without a selector, and the empty selector after a last comma,
// are passed over and counted.
TEST(StylesheetTest, EmptySelectors) {
  const stylesheet sheet =
      read_stylesheet("{ color: red } border, { width: 2 }");
  EXPECT_EQ(sheet.rules.size(), 1U);
  EXPECT_EQ(sheet.passed_over, 2U);
}

TEST(StylesheetTest, Widths) {
  struct Case {
    const char *text;
    std::optional<double> width;
  };
  const Case cases[] = {
      {"10", 10.0}, {" 0.25 ", 0.25}, {"10.5", {}}, {"0", {}},
      {"-1", {}},   {"2px", {}},      {"", {}},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(read_width(c.text), c.width) << c.text;
  }
}

}  // namespace
