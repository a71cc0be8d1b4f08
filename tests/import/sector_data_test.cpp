// The names that a data file's own lines give, and the definitions of
// the sector's data that the prologue reads.
#include "sector_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SectorDataTest, NamesInAFilesOwnLines) {
  struct name_case {
    const char *line;
    bool taken;
    const char *sector;
    // Subsectors A, B and F, at indexes 0, 1 and 5. No case fills b, so a name that lands one
    // place after A shows up there.
    const char *a, *b, *f;
  };
  // Keywords match in either case and the blanks around a name are dropped. In a line with both
  // names, the word Sector inside a subsector's name does not end it, as in Sector Nine: the colon
  // has to follow. The letters run from A to P, so Q gives no subsector, and such a line counts as
  // taken only if it also names a sector.
  const name_case cases[] = {
      {"# Sector: Ostry Deep", true, "Ostry Deep", "", "", ""},
      {"#sector:   Ostry Deep  ", true, "Ostry Deep", "", "", ""},
      {"# Subsector F: Tamsin", true, "", "", "", "Tamsin"},
      {"# subsector f:Tamsin Reach", true, "", "", "", "Tamsin Reach"},
      {"@SUB-SECTOR A: Vesselmoor SECTOR: Quillon Reach", true, "Quillon Reach",
       "Vesselmoor", "", ""},
      {"@SUB-SECTOR F: Sector Nine SECTOR: Quillon", true, "Quillon", "", "",
       "Sector Nine"},
      {"@SUB-SECTOR: Vesselmoor SECTOR: Quillon Reach", true, "Quillon Reach",
       "Vesselmoor", "", ""},
      // The sector's part after the last "SECTOR:" that follows a blank.
      {"@SUB-SECTOR A: Vale SECTOR: Outsector: Deep", true, "Outsector: Deep",
       "Vale", "", ""},
      // A sector named, though its subsector's letter is none.
      {"@SUB-SECTOR Q: Beyond SECTOR: Far", true, "Far", "", "", ""},
      // Nothing named, or not these forms.
      {"@SUB-SECTOR Vale", false, "", "", "", ""},
      {"# Subsector Q: Beyond", false, "", "", "", ""},
      {"# Subsector F:", false, "", "", "", ""},
      {"# Sector:", false, "", "", "", ""},
      {"# Hex  Name", false, "", "", "", ""},
      {"Sector: Ostry", false, "", "", "", ""},
  };
  for (const name_case &c : cases) {
    // A new object for each line, because a line without a letter takes its place after the ones
    // read before it, and a shared object would move the later names along.
    named_in_file names;
    EXPECT_EQ(take_name_line(c.line, names), c.taken) << c.line;
    EXPECT_EQ(names.sector, c.sector) << c.line;
    EXPECT_EQ(names.subsectors[0], c.a) << c.line;
    EXPECT_EQ(names.subsectors[1], c.b) << c.line;
    EXPECT_EQ(names.subsectors[5], c.f) << c.line;
  }
  // Without a letter, the subsectors A, B, C ... in order.
  named_in_file names;
  // Both lines go into the same object, so the first name lands at index 0 and the second at 1.
  // These names are used again at the end of the test, against the metadata.
  for (const char *line : {"@SUB-SECTOR: Aubade SECTOR: Corrow",
                           "@SUB-SECTOR: Quillon SECTOR: Corrow"}) {
    take_name_line(line, names);
  }
  EXPECT_EQ(names.subsectors[0], "Aubade");
  EXPECT_EQ(names.subsectors[1], "Quillon");
  // Sixteen at most: a seventeenth names nothing.
  named_in_file many;
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(take_name_line("@SUB-SECTOR: Part SECTOR: Corrow", many));
  }
  // This line leaves out the sector on purpose: a sector alone makes a line count as taken, as the
  // case of letter Q shows, and would hide that the subsector found no place.
  EXPECT_FALSE(take_name_line("@SUB-SECTOR: Extra", many));
  EXPECT_EQ(many.subsectors[15], "Part");
  // The older layout's titles name the sector where no line does.
  struct title_case {
    const char *line;
    const char *title;
    const char *sector;
  };
  // A title needs a name before the word Sector, and may end in a code in closed braces or
  // parentheses, which is dropped. With the colon form the name is the sector's own and the title
  // stays empty. An unclosed brace, or Sector by itself, gives nothing.
  const title_case titles[] = {
      {"Quillon Reach Sector {Qr}", "Quillon Reach", ""},
      {"THE QUILLON REACH SECTOR", "THE QUILLON REACH", ""},
      {"Quillon Reach Sector (Qr)", "Quillon Reach", ""},
      {"Sector: Quillon Reach", "", "Quillon Reach"},
      {"  sector:  Quillon Reach ", "", "Quillon Reach"},
      {"The Quillon Reach", "", ""},
      {"Sector", "", ""},
      {"Quillon Reach Sector {Qr", "", ""},
      {"20 systems", "", ""},
  };
  for (const title_case &c : titles) {
    named_in_file named;
    // Each operand is the first character of a string, which is zero when the string is empty, so
    // the call must return true exactly when one of the two names is expected.
    EXPECT_EQ(take_title_line(c.line, named), *c.title || *c.sector) << c.line;
    EXPECT_EQ(named.title, c.title) << c.line;
    EXPECT_EQ(named.sector, c.sector) << c.line;
  }
  named_in_file titled;
  take_title_line("Quillon Reach Sector", titled);
  sector_metadata untitled;
  // With no sector named by a line, the title serves as the name.
  name_from_file(untitled, titled);
  EXPECT_EQ(untitled.name, "Quillon Reach");
  // The title is still held in titled, so this shows that a line's own name goes before it. The
  // name is cleared first because name_from_file keeps one that is already set.
  take_name_line("# Name: Quillon Deep", titled);
  untitled.name.clear();
  name_from_file(untitled, titled);
  EXPECT_EQ(untitled.name, "Quillon Deep");
  // The metadata wins where both name a thing.
  sector_metadata m;
  m.name = "Corrow Expanse";
  m.subsectors[1] = "Brisk";
  // The lines gave Corrow, Aubade and Quillon. Only the empty place A is filled, with Aubade; the
  // sector's name and Brisk in place B stay.
  name_from_file(m, names);
  EXPECT_EQ(m.name, "Corrow Expanse");
  EXPECT_EQ(m.subsectors[0], "Aubade");
  EXPECT_EQ(m.subsectors[1], "Brisk");
}

TEST(SectorDataTest, Definitions) {
  sector_metadata m;
  // Parentheses and backslashes have a meaning inside a PostScript string, so each must come out
  // with a backslash before it.
  m.name = "Ostry (Deep) \\";
  m.subsectors[5] = "Tamsin";
  m.allegiances.push_back({"OdLg", "Ostry League"});
  // Colour bytes become fractions of 255 with three digits: 0x44 is 68 / 255 = 0.267, 0xAA is
  // 0.667 and 0xFF is 1.
  m.borders.push_back(
      {.allegiance = "OdLg",
       .label = "",
       .label_at = hex_place{3, 4},
       .show_label = false,
       .path = {{1, 1}, {2, 1}, {2, 2}},
       .look = {rgb{0x44, 0xAA, 0xFF}, line_style::dashed, 2.5}});
  // An allegiance that only a border's label names is named so.
  m.borders.push_back({.allegiance = "QnRp",
                       .label = "Quillon Republic",
                       .look = {rgb{255, 0, 0}, {}, {}}});
  m.borders.push_back({.look = {}});
  // end_x and end_y count whole sectors of 32 by 40 hexes. The end is in the next sector across
  // and one up, so hex 1, 6 becomes 1 + 32 = 33 and 6 - 40 = -34, while the offsets are also
  // written as they are.
  m.routes.push_back({.start = {32, 5},
                      .end = {1, 6},
                      .end_x = 1,
                      .end_y = -1,
                      .type = "Trade",
                      .look = {{}, line_style::dotted, {}}});
  // Left unescaped, the parenthesis after Wren would close the string, and the def behind it would
  // be run as code. The profile is not given and must still appear, as an empty string.
  const std::string text = sector_data_definitions(m, {{.hex = {1, 2},
                                                        .name = "Wren) def (x",
                                                        .stars = "G2 V",
                                                        .importance = "{ +1 }",
                                                        .nobility = "B",
                                                        .label = "WREN",
                                                        .other_bases = "CM"}});
  // Each part is looked for on its own anywhere in the text, so the order of the parts is not
  // checked. The red border gives a colour but no style, and comes out solid.
  for (const char *part :
       {"/name (Ostry \\(Deep\\) \\\\) def", "/subsectors << /F (Tamsin) >>",
        "allegiances (OdLg) (Ostry League) put",
        "allegiances (QnRp) (Quillon Republic) put",
        "(0102) << /name (Wren\\) def \\(x) /label (WREN) /profile ()",
        "/otherBases (CM)",
        "/baseNames [ (C) (corsair base) (M) (military base) ]",
        "/stars (G2 V) /importance ({ +1 })", "/nobility (B)",
        "/labelHex [3 4] /showLabel false",
        "/colour [0.267 0.667 1] /style /dashed /width 2.5",
        "/colour [1 0 0] /style /solid",
        "/colour [0.169 0.631 0.169] /style /dotted",
        "/path [\n      1 1  2 1  2 2 ]",
        "<< /from [32 5] /to [33 -34]\n     /startOffset [0 0] /endOffset [1 "
        "-1] "
        "/type (Trade) /allegiance () /colour [0.851 0.329 0.102] /style "
        "/dotted >>"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  EXPECT_EQ(text.find("/tradeRoutes"), std::string::npos);
}

// The routes of trade, each jump its ends and its class, four a line;
// their hexes among those near lines.
TEST(SectorDataTest, RoutesOfTrade) {
  // Five jumps, one more than a line holds, so the last must start a second line. Its end, 33 41,
  // lies beyond the sector's 32 by 40 hexes and is written unchanged.
  const std::vector<trade_line> trade = {{{1, 1}, {1, 2}, 0},
                                         {{1, 2}, {2, 2}, 6},
                                         {{2, 2}, {3, 2}, 1},
                                         {{3, 2}, {4, 3}, 2},
                                         {{32, 40}, {33, 41}, 3}};
  // There are no systems, borders or other routes here, so the hexes marked as near lines can come
  // only from the jumps.
  const std::string text = sector_data_definitions({}, {}, trade);
  EXPECT_NE(text.find("/tradeRoutes [\n  [1 1 1 2 0] [1 2 2 2 6] [2 2 3 2 "
                      "1] [3 2 4 3 2]\n  [32 40 33 41 3]\n] def\nend\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(0101) true def (0102) true def"), std::string::npos)
      << text;
}

}  // namespace
