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
    const char *a, *b, *f;
  };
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
    named_in_file names;
    EXPECT_EQ(take_name_line(c.line, names), c.taken) << c.line;
    EXPECT_EQ(names.sector, c.sector) << c.line;
    EXPECT_EQ(names.subsectors[0], c.a) << c.line;
    EXPECT_EQ(names.subsectors[1], c.b) << c.line;
    EXPECT_EQ(names.subsectors[5], c.f) << c.line;
  }
  // Without a letter, the subsectors A, B, C ... in order.
  named_in_file names;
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
  EXPECT_FALSE(take_name_line("@SUB-SECTOR: Extra", many));
  EXPECT_EQ(many.subsectors[15], "Part");
  // The metadata wins where both name a thing.
  sector_metadata m;
  m.name = "Corrow Expanse";
  m.subsectors[1] = "Brisk";
  name_from_file(m, names);
  EXPECT_EQ(m.name, "Corrow Expanse");
  EXPECT_EQ(m.subsectors[0], "Aubade");
  EXPECT_EQ(m.subsectors[1], "Brisk");
}

TEST(SectorDataTest, Definitions) {
  sector_metadata m;
  m.name = "Ostry (Deep) \\";
  m.subsectors[5] = "Tamsin";
  m.allegiances.push_back({"OdLg", "Ostry League"});
  m.borders.push_back({.allegiance = "OdLg",
                       .label = "",
                       .label_at = hex_place{3, 4},
                       .show_label = false,
                       .colour = "#4AF",
                       .path = {{1, 1}, {2, 1}, {2, 2}}});
  m.borders.push_back({.colour = "Red", .path = {}});
  m.borders.push_back({.colour = "#40A0ff", .path = {}});
  m.borders.push_back({.colour = "#12345G", .path = {}});
  m.routes.push_back({.start = {32, 5},
                      .end = {1, 6},
                      .end_x = 1,
                      .end_y = -1,
                      .type = "Trade"});
  const std::string text = sector_data_definitions(
      m, {{.hex = {1, 2}, .name = "Wren) def (x", .stars = "G2 V"}});
  for (const char *part :
       {"/name (Ostry \\(Deep\\) \\\\) def", "/subsectors << /F (Tamsin) >>",
        "(OdLg) (Ostry League) def",
        "(0102) << /name (Wren\\) def \\(x) /profile ()",
        "/stars (G2 V) >> def", "/labelHex [3 4] /showLabel false",
        "/colour [0.267 0.667 1]", "/colour [1 0 0]", "/colour [0.251 0.627 1]",
        "/path [\n      1 1  2 1  2 2 ]",
        "<< /from [32 5] /to [33 -34]\n     /startOffset [0 0] /endOffset [1 "
        "-1] "
        "/type (Trade)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
  }
  // A colour that is none is left out: the prologue's own is drawn.
  EXPECT_EQ(text.find("/colour", text.find("#12345G")), std::string::npos);
  std::size_t colours = 0;
  for (std::size_t at = text.find("/colour"); at != std::string::npos;
       at = text.find("/colour", at + 1)) {
    ++colours;
  }
  EXPECT_EQ(colours, 3U);
}

}  // namespace
