#include "ascii_hex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ascii_page.h"
#include "page_fixture.h"
#include "random_records.h"
#include "test_lines.h"

namespace {

struct AsciiMapTest : testing::Test {
  void SetUp() override {
    version = 1;
    load_template(filled_template(70));
  }
};

// Parses a format 1 line and draws it.
void draw(const system_fields &f) {
  system_record *r = line2system(format1_line(f).c_str());
  ASSERT_NE(r, nullptr);
  ascii_map(*r);
}

// The text at (dy, dx) from the anchor of column and row.
std::string cell(int column, int row, int dy, int dx, int n) {
  auto anchor = ascii_anchor(column, row);
  return page_bytes(anchor->slot + dy, anchor->byte + dx, n);
}

TEST_F(AsciiMapTest, EveryCellOfAFullHex) {
  system_fields f;
  f.column = 3;
  f.row = 1;
  f.name = "Alpha Beta Gamma";
  f.profile = "B7A6512-9";
  f.base = 'B';
  f.remarks = "Ni";
  f.zone = 'R';
  f.g_flag = 'G';
  draw(f);
  // Anchor slot 0, byte 18: the hex number at slot 1, bytes 22 to 25.
  EXPECT_EQ(page_bytes(1, 21, 6), "~0301~");
  EXPECT_EQ(cell(3, 1, 2, 3, 7), "~*~B~9~");
  EXPECT_EQ(cell(3, 1, 3, 2, 7), "~|~@~.~");
  EXPECT_EQ(cell(3, 1, 4, 0, 12), "~Alpha Beta~");
  EXPECT_EQ(cell(3, 1, 5, 0, 10), "~~~Gamma~~");
  EXPECT_EQ(cell(3, 1, 6, 2, 5), "~RED~");
}

TEST_F(AsciiMapTest, Marks) {
  struct Case {
    char base;
    const char *profile;
    char g_flag;
    const char *row2;  // dx 3 to 9: naval mark, starport, position 8
    const char *row3;  // dx 2 to 7: scout mark, world, gas giant
  };
  const Case cases[] = {
      {'N', "A788899-C", 'G', "~*~A~C~", "~ ~@~."},
      {'A', "A788899-C", ' ', "~*~A~C~", "~^~@~ "},
      {'B', "A788899-C", ' ', "~*~A~C~", "~|~@~ "},
      {'D', "A788899-C", ' ', "~#~A~C~", "~ ~@~ "},
      {'S', "A788899-C", ' ', "~ ~A~C~", "~^~@~ "},
      {'W', "A788899-C", ' ', "~ ~A~C~", "~|~@~ "},
      {' ', "X000000-0", ' ', "~ ~X~0~", "~ ~%~ "},
      {' ', "X0A0000-0", ' ', "~ ~X~0~", "~ ~%~ "},
      {' ', "X860000-0", 'g', "~ ~X~0~", "~ ~O~ "},
      {' ', "C", ' ', "~ ~C~ ~", "~ ~@~ "},
      {' ', "", ' ', "~ ~ ~ ~", "~ ~@~ "},
  };
  for (const Case &c : cases) {
    load_template(filled_template(70));
    system_fields f;
    f.base = c.base;
    f.profile = c.profile;
    f.g_flag = c.g_flag;
    draw(f);
    EXPECT_EQ(cell(1, 1, 2, 3, 7), c.row2) << c.base << " " << c.profile;
    EXPECT_EQ(cell(1, 1, 3, 2, 6), c.row3) << c.base << " " << c.profile;
  }
}

TEST_F(AsciiMapTest, Labels) {
  struct Case {
    char zone;
    const char *remarks;
    const char *label;  // dy 6, dx 3 to 9
  };
  const Case cases[] = {
      {' ', "Ni", "~~~~~~~"},       {'A', "Ni", "amber~~"},
      {'R', "", "RED~~~~"},         {'A', "Ca", "Capitol"},
      {' ', "Cx", "CAPITOL"},       {' ', "Cp Cx", "CAPITOL"},
      {'R', "CCa", "Capitol"},      {' ', "cx", "~~~~~~~"},
      {' ', "C", "~~~~~~~"},        {'r', "Cb", "~~~~~~~"},
      {' ', "Ag CX Ca", "CAPITOL"},
  };
  for (const Case &c : cases) {
    load_template(filled_template(70));
    system_fields f;
    f.zone = c.zone;
    f.remarks = c.remarks;
    draw(f);
    EXPECT_EQ(cell(1, 1, 6, 3, 7), c.label) << c.zone << " " << c.remarks;
  }
}

TEST_F(AsciiMapTest, EmphasisedNameInCapitals) {
  system_fields f;
  f.name = "Alpha Beta";
  f.remarks = "Hi";
  draw(f);
  EXPECT_EQ(cell(1, 1, 4, 1, 10), "ALPHA BETA");
}

TEST_F(AsciiMapTest, FoldedSystemKeepsItsNumber) {
  system_fields f;
  f.column = 12;
  f.row = 15;
  draw(f);
  // Drawn into the hex of column 4, row 5: anchor slot 27, byte 27.
  EXPECT_EQ(page_bytes(28, 31, 4), "1215");

  // Column -7 folds like column 1; its number is written as it was read.
  f.column = -7;
  f.row = 1;
  draw(f);
  EXPECT_EQ(page_bytes(1, 4, 4), "-701");
}

TEST_F(AsciiMapTest, NoDigitsInColumnDrawsNothing) {
  for (const char *line :
       {"ab01 Alpha\n", "0005 Zero\n", "-105 Minus\n", "0100 Zero\n"}) {
    system_record *r = line2system(line);
    ASSERT_NE(r, nullptr);
    ascii_map(*r);
    ASSERT_EQ(printed_page(), filled_template(70)) << line;
  }
}

TEST_F(AsciiMapTest, SecondSystemInTheSameHex) {
  system_fields f;
  f.name = "Longername";
  f.zone = 'A';
  f.base = 'N';
  f.g_flag = 'G';
  draw(f);
  f.column = 9;
  f.row = 11;
  f.name = "Bo";
  f.zone = ' ';
  f.base = ' ';
  f.g_flag = ' ';
  draw(f);
  EXPECT_EQ(cell(1, 1, 1, 4, 4), "0911");
  EXPECT_EQ(cell(1, 1, 2, 4, 1), " ");
  EXPECT_EQ(cell(1, 1, 3, 7, 1), " ");
  EXPECT_EQ(cell(1, 1, 4, 1, 10), "LongBoname");
  EXPECT_EQ(cell(1, 1, 6, 3, 5), "amber");
}

TEST_F(AsciiMapTest, FarCornerStaysOnThePage) {
  system_fields f;
  f.column = 8;
  f.row = 10;
  f.name = "Abcdefghijklmnopqr";
  f.zone = 'A';
  f.remarks = "Cx";
  draw(f);
  EXPECT_EQ(page_bytes(61, 60, 18), "Abcdefghijklmnopqr");
  EXPECT_EQ(page_bytes(63, 66, 7), "CAPITOL");
}

// A hex drawn cell by cell with the page's own primitives, in the order
// of its cells: the reference that ascii_map must match.
void draw_by_cells(system_record r) {
  const auto anchor = ascii_anchor(r.column, r.row);
  if (!anchor) {
    return;
  }
  const auto put = [&](int dy, int dx, std::string_view text) {
    // Copied out first: GCC cannot see that the short literals are never
    // read past their end, and warns.
    const std::string cell(text);
    ascii_overwrite(ascii_cell(*anchor, dy, dx), cell.data(), cell.size());
  };
  char number[32];
  std::snprintf(number, sizeof number, "%02d%02d", r.column, r.row);
  put(1, 4, std::string_view(number, 4));
  const char b = r.base;
  put(2, 4, b == 'N' || b == 'A' || b == 'B' ? "*" : b == 'D' ? "#" : " ");
  put(2, 6, r.profile[0] != '\0' ? std::string_view(&r.profile[0], 1) : " ");
  put(2, 8, r.profile[8] != '\0' ? std::string_view(&r.profile[8], 1) : " ");
  put(3, 3, b == 'S' || b == 'A' ? "^" : b == 'W' || b == 'B' ? "|" : " ");
  put(3, 5, r.profile[1] == '0' ? "%" : r.profile[3] == '0' ? "O" : "@");
  put(3, 7, r.gas_giants > 0 ? "." : " ");
  if (name_is_emphasised(r)) {
    capitalize(r.name.data());
  }
  if (auto rest = ascii_center_name(r.name.data(), r.column, r.row, 0, 3, 10)) {
    ascii_center_name(*rest, r.column, r.row, 1, 4, 8);
  }
  put(6, 3, r.zone == 'A' ? "amber" : r.zone == 'R' ? "RED" : "");
  put(6, 3, ascii_capital_label(r.remarks));
}

TEST_F(AsciiMapTest, MatchesTheHexDrawnCellByCell) {
  std::mt19937 rng(1218);
  std::vector<system_record> records;
  for (int i = 0; i < 20000; ++i) {
    records.push_back(random_record(rng));
  }
  // Drawn one over another, so that later systems overwrite earlier ones
  // in the same hexes as they would in a run: the printed page after each
  // record, drawn cell by cell, then by the map (kept as hashes, which
  // differ where the pages do).
  const std::hash<std::string> hash;
  std::vector<std::size_t> expected;
  for (system_record r : records) {
    draw_by_cells(r);
    expected.push_back(hash(printed_page()));
  }
  load_template(filled_template(70));
  for (std::size_t i = 0; i < records.size(); ++i) {
    system_record r = records[i];
    system_record drawn = r;
    ascii_map(drawn);
    ASSERT_EQ(hash(printed_page()), expected[i])
        << "column " << r.column << ", row " << r.row << ", name \""
        << r.name.data() << "\", remarks \"" << r.remarks.data() << '"';
    // The name is upper-cased in place when the system is drawn.
    if (ascii_anchor(r.column, r.row) && name_is_emphasised(r)) {
      capitalize(r.name.data());
    }
    ASSERT_EQ(drawn.name, r.name) << r.name.data();
  }
}

remarks_text remarks_of(const char *text) {
  remarks_text r{};
  std::snprintf(r.data(), r.size(), "%s", text);
  return r;
}

TEST(AsciiCapitalLabel, ScanFromTheLeft) {
  EXPECT_EQ(ascii_capital_label(remarks_of("Ca")), "Capitol");
  EXPECT_EQ(ascii_capital_label(remarks_of("CA")), "Capitol");
  EXPECT_EQ(ascii_capital_label(remarks_of("Cp Cx")), "CAPITOL");
  EXPECT_EQ(ascii_capital_label(remarks_of("Cp")), "");
  EXPECT_EQ(ascii_capital_label(remarks_of("")), "");
  EXPECT_EQ(ascii_capital_label(remarks_of("Ag Ni Po Ri Cxy")), "CAPITOL");
  EXPECT_EQ(ascii_capital_label(remarks_of("Ag Ni Po Ri VaC")), "");
}

}  // namespace
