/*
 * Reads single lines of a map, in both input formats, and checks the record that comes out field
 * by field, then the small rules that work on a finished record. line2system takes its format from
 * the global version, which a "#Version: " line changes for the lines after it, so the directive
 * has to come before the lines it governs. parse_line does the same reading with the version
 * passed in and leaves the global alone. The later tests need no version: they fill a cleared
 * record, or pass text or a character directly.
 */
#include "system_record.h"

#include <gtest/gtest.h>

#include <string>

#include "diagnostics.h"
#include "test_lines.h"

namespace {

// Makes a std::string, so that EXPECT_EQ compares the characters and not two pointers.
std::string text(const char *s) {
  return s;
}

// A directive outlives the line that holds it, so the version is put back to 1 before each test
// and after it; otherwise a test that ends on version 2 or 3 would change how the next one reads
// its lines.
struct RecordTest : testing::Test {
  void SetUp() override { version = 1; }
  void TearDown() override { version = 1; }
};

// The # decides by itself: "#0101 Alpha" is a comment though a whole system line could follow it.
TEST_F(RecordTest, CommentsAndEmptyLinesYieldNoRecord) {
  for (const char *line : {"", "\n", "# a comment\n", "#0101 Alpha\n", "#"}) {
    EXPECT_EQ(line2system(line), nullptr) << line;
  }
  EXPECT_EQ(version, 1);
}

// The words before the number must match exactly, capital and one blank included. The number is
// then read as sscanf reads one: more blanks and a sign are taken, and what follows the digits is
// ignored. Without a number the line is a mere comment and the version stays.
TEST_F(RecordTest, VersionDirective) {
  struct Case {
    const char *line;
    int version;
  };
  const Case cases[] = {
      {"#Version: 2\n", 2},
      {"#Version: 2", 2},
      {"#Version:   2 extra\n", 2},
      {"#version: 2\n", 1},
      {"#Version:2\n", 1},
      {"#Version: \n", 1},
      {"#Version: two\n", 1},
      {"#Version: -4\n", -4},
      {"#Version: 17\n", 17},
      {"#Version: +2\n", 2},
      {"#Version:\t2\n", 1},  // a tab is not the blank
      // Too large for an int: saturated, never wrapped round to 1.
      {"#Version: 4294967297\n", 2147483647},
      {"#Version: 99999999999999999999999\n", 2147483647},
      {"#Version: -4294967298\n", -2147483648},
  };
  for (const Case &c : cases) {
    // Set again for each row, or the rows that expect 1 would see the number left by an earlier
    // row.
    version = 1;
    EXPECT_EQ(line2system(c.line), nullptr) << c.line;
    EXPECT_EQ(version, c.version) << c.line;
  }
}

TEST_F(RecordTest, ParseLineKeepsNothing) {
  // A directive is reported with its number; the map's version stays.
  parsed_line p = parse_line("#Version: 2\n", 1);
  EXPECT_EQ(p.kind, line_kind::directive);
  EXPECT_EQ(p.version, 2);
  EXPECT_EQ(parse_line("#Version: two\n", 1).kind, line_kind::comment);
  EXPECT_EQ(version, 1);
  // The same line read by each format, and by one that has none.
  const std::string line = format2_line(system_fields{});
  p = parse_line(line, 2);
  ASSERT_EQ(p.kind, line_kind::system);
  EXPECT_EQ(text(p.record.name.data()), "Alpha");
  EXPECT_EQ(p.record.column, 1);
  // Format 1 wants the column first, and this line begins with a name: the scan fails at once and
  // the column keeps its 0, yet the line still counts as a system.
  p = parse_line(line, 1);
  ASSERT_EQ(p.kind, line_kind::system);
  EXPECT_EQ(p.record.column, 0);
  EXPECT_EQ(parse_line(line, 3).kind, line_kind::unknown_version);
  EXPECT_EQ(parse_line("# comment\n", 3).kind, line_kind::comment);
  // The columns of each conversion, when asked for.
  field_spans spans;
  // The spans are filled only on request; a line read to its end has one for each conversion in
  // the format's table.
  parse_line(line, 2, &spans);
  EXPECT_EQ(spans.count, format2_table.size());
  EXPECT_EQ(spans.spans[conversion_of(2, record_field::column)].start, 19u);
  EXPECT_EQ(version, 1);
}

TEST_F(RecordTest, Format1Fields) {
  system_fields f;
  f.column = 12;
  f.row = 7;
  f.name = "Vesselmoor";
  f.profile = "A788899-C";
  f.base = 'N';
  f.remarks = "Ri Ag Cx";
  f.pair = "Qn";
  f.zone = 'A';
  f.g_flag = 'G';
  const system_record *r = line2system(format1_line(f).c_str());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->column, 12);
  EXPECT_EQ(r->row, 7);
  EXPECT_EQ(text(r->name.data()), "Vesselmoor");
  EXPECT_EQ(text(r->profile.data()), "A788899-C");
  EXPECT_EQ(r->base, 'N');
  EXPECT_EQ(text(r->remarks.data()), "Ri Ag Cx");
  EXPECT_EQ(text(r->pair_code.data()), "Qn");
  EXPECT_EQ(r->zone, 'A');
  EXPECT_EQ(r->gas_giants, 1);
  EXPECT_EQ(r->p_count, 0);
  // Format 1 has no group of three digits, so the first of them stays 0, and the other two counts
  // are just 1 or 0 from the letters G and P.
  EXPECT_EQ(r->lead_digit, 0);
}

// Each flag has its own place and its own capital letter: small letters, or G and P in each
// other's place, count as none.
TEST_F(RecordTest, Format1Flags) {
  struct Case {
    char g, p;
    int gas_giants, p_count;
  };
  const Case cases[] = {{'G', ' ', 1, 0}, {' ', 'P', 0, 1}, {'G', 'P', 1, 1},
                        {'g', 'p', 0, 0}, {' ', ' ', 0, 0}, {'P', 'G', 0, 0}};
  for (const Case &c : cases) {
    system_fields f;
    f.g_flag = c.g;
    f.p_flag = c.p;
    const system_record *r = line2system(format1_line(f).c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gas_giants, c.gas_giants) << c.g << c.p;
    EXPECT_EQ(r->p_count, c.p_count) << c.g << c.p;
  }
}

TEST_F(RecordTest, Format2AfterDirective) {
  ASSERT_EQ(line2system("#Version: 2\n"), nullptr);
  system_fields f;
  f.column = 5;
  f.row = 10;
  f.name = "Tamsin Bright";
  f.profile = "A9A6A87-E";
  f.base = 'B';
  f.remarks = "Hi";
  f.group = "123";
  f.pair = "Xo";
  f.zone = 'R';
  const system_record *r = line2system(format2_line(f).c_str());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(text(r->name.data()), "Tamsin Bright");
  EXPECT_EQ(r->column, 5);
  EXPECT_EQ(r->row, 10);
  EXPECT_EQ(text(r->profile.data()), "A9A6A87-E");
  EXPECT_EQ(r->base, 'B');
  EXPECT_EQ(text(r->remarks.data()), "Hi");
  // The group "123" is three numbers of one digit each, not one number: 1, then 2, then 3.
  EXPECT_EQ(r->lead_digit, 1);
  EXPECT_EQ(r->p_count, 2);
  EXPECT_EQ(r->gas_giants, 3);
  EXPECT_EQ(text(r->pair_code.data()), "Xo");
  EXPECT_EQ(r->zone, 'R');
}

// Only blanks at the end go; those in front or inside stay, and a tab stops the trimming. A name
// of the full 18 characters must come through whole, so its array needs room for the end mark as
// well.
TEST_F(RecordTest, NameTrimming) {
  struct Case {
    const char *name_field;  // the 18 characters at positions 5 to 22
    const char *name;
  };
  const Case cases[] = {
      {"Alpha             ", "Alpha"},
      {"Abcdefghijklmnopqr", "Abcdefghijklmnopqr"},
      {" Leading          ", " Leading"},
      {"Tab\t              ", "Tab\t"},
      {"Two  Blanks       ", "Two  Blanks"},
      {"                  ", ""},
  };
  for (const Case &c : cases) {
    std::string line = std::string("0101 ") + c.name_field +
                       " A788899-C   Ag  Ra               \n";
    const system_record *r = line2system(line.c_str());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(text(r->name.data()), c.name) << c.name_field;
  }
}

TEST_F(RecordTest, ShortLinesKeepClearedFields) {
  // The line ends inside the name: the name takes what is left, newline
  // included, and everything after it stays cleared.
  const system_record *r = line2system("0304 Short\n");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->column, 3);
  EXPECT_EQ(r->row, 4);
  EXPECT_EQ(text(r->name.data()), "Short\n");
  EXPECT_EQ(text(r->profile.data()), "");
  EXPECT_EQ(r->base, '\0');
  EXPECT_EQ(r->gas_giants, 0);

  // Neither the carriage return nor the newline is a blank, so the trimming leaves both on the
  // name.
  r = line2system("0304 Short\r\n");
  EXPECT_EQ(text(r->name.data()), "Short\r\n");

  // Letters where the column should be: the scan stops at once.
  r = line2system("ab03 Alpha              A788899-C N Ag\n");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->column, 0);
  EXPECT_EQ(r->row, 0);
  EXPECT_EQ(text(r->name.data()), "");
  EXPECT_EQ(text(r->profile.data()), "");
  EXPECT_EQ(r->zone, '\0');
}

// A number takes at most two characters, its sign included, but blanks before it are skipped and
// not counted. So "-1-2" is -1 and -2, and "0099" is 0 and 99. In "1x02" the row meets the x: the
// scan ends there, and the row and the name stay cleared.
TEST_F(RecordTest, NumbersSkipWhiteSpaceAndTakeSigns) {
  struct Case {
    const char *line;
    int column, row;
    const char *name;
  };
  const Case cases[] = {
      {"-1-2 Minus\n", -1, -2, "Minus\n"},
      {"+1+2 Plus\n", 1, 2, "Plus\n"},
      // A blank before a one-digit column shifts every following field.
      {" 3 4 Shifted\n", 3, 4, "Shifted\n"},
      {"0099 Far\n", 0, 99, "Far\n"},
      {"1x02 Bad\n", 1, 0, ""},
  };
  for (const Case &c : cases) {
    const system_record *r = line2system(c.line);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->column, c.column) << c.line;
    EXPECT_EQ(r->row, c.row) << c.line;
    EXPECT_EQ(text(r->name.data()), c.name) << c.line;
  }
}

TEST_F(RecordTest, EveryLineClearsTheRecord) {
  system_fields f;
  f.base = 'A';
  f.zone = 'R';
  f.g_flag = 'G';
  ASSERT_NE(line2system(format1_line(f).c_str()), nullptr);
  // This line gives a column and a row and nothing else, so a base, zone or gas giant seen below
  // could only be left over from the line before.
  const system_record *r = line2system("0202\n");
  EXPECT_EQ(r->base, '\0');
  EXPECT_EQ(r->zone, '\0');
  EXPECT_EQ(r->gas_giants, 0);
  EXPECT_EQ(text(r->name.data()), "");
}

// A version without a format is no error in itself: the directive and a comment still pass, and
// the program ends only when a system line needs the format. EXPECT_EXIT runs that call in a child
// process, so the exit does not end the tests, and progname is set because the message starts with
// it.
TEST_F(RecordTest, UnknownVersionFailsAtTheFirstSystemLine) {
  EXPECT_EQ(line2system("#Version: 3\n"), nullptr);
  EXPECT_EQ(line2system("# still fine\n"), nullptr);
  progname = "quorin";
  EXPECT_EXIT(line2system("0101 Alpha\n"), testing::ExitedWithCode(1),
              "^quorin: Unknown input format version number 3\\.\n$");
}

TEST(RemTrailSp, OnlyTrailingSpaces) {
  struct Case {
    const char *in, *out;
  };
  const Case cases[] = {{"abc   ", "abc"}, {"   ", ""},     {"", ""},
                        {" a b ", " a b"}, {"a\t ", "a\t"}, {"a\n", "a\n"}};
  for (const Case &c : cases) {
    std::string s = c.in;
    rem_trail_sp(s.data());
    // Compared through c_str(): an end mark written inside the buffer does not change the size
    // that the std::string itself keeps.
    EXPECT_EQ(text(s.c_str()), c.out) << '"' << c.in << '"';
  }
}

// The braces come just after z in ASCII and so test the upper edge of the range; the byte e9,
// outside ASCII, must pass unchanged.
TEST(Capitalize, LettersAToZOnly) {
  std::string s = "Alpha beta-z {x} \xe9\n";
  capitalize(s.data());
  EXPECT_EQ(s, "ALPHA BETA-Z {X} \xe9\n");
}

TEST(NameEmphasis, FirstHDecidesThenPopulation) {
  struct Case {
    const char *remarks;
    const char *profile;
    bool emphasised;
  };
  const Case cases[] = {
      {"Ag Hi", "A788899-C", true},
      {"HI", "A788899-C", true},
      {"He Hi", "A788999-C", false},
      {"Ag", "A788999-C", true},
      {"Ag", "A788A99-C", true},
      {"Ag", "A788899-C", false},
      {"Ag", "A788a99-C", false},
      {"H", "A788999-C", false},
      {"", "", false},
      {"Ni", "A78", false},
  };
  for (const Case &c : cases) {
    // Cleared first, so that a profile of three characters has zeros where the population would
    // be.
    system_record r{};
    std::snprintf(r.remarks.data(), r.remarks.size(), "%s", c.remarks);
    std::snprintf(r.profile.data(), r.profile.size(), "%s", c.profile);
    EXPECT_EQ(name_is_emphasised(r), c.emphasised)
        << c.remarks << " / " << c.profile;
  }
}

// The second character is looked at before the fourth: A000000-0 has 0 in both and is asteroids,
// while A860000-0, with 0 in the fourth alone, is desert. An empty profile has end marks there,
// not the digit 0, and so falls through to liquid.
TEST(WorldKind, AsteroidsBeforeDesert) {
  struct Case {
    const char *profile;
    world_kind kind;
  };
  const Case cases[] = {{"A000000-0", world_kind::asteroids},
                        {"A0A5000-0", world_kind::asteroids},
                        {"A860000-0", world_kind::desert},
                        {"A867000-0", world_kind::liquid},
                        {"", world_kind::liquid}};
  for (const Case &c : cases) {
    system_record r{};
    std::snprintf(r.profile.data(), r.profile.size(), "%s", c.profile);
    EXPECT_EQ(world_of(r), c.kind) << c.profile;
  }
}

// Two letters stand for a pair of bases: A is N and S together, B is N and W. A depot does not
// count as a naval base, nor a way station as a scout base, and a small letter, a blank or a
// cleared field is no base.
TEST(BaseCodes, NavalAndScout) {
  struct Case {
    char base;
    bool naval, depot, scout, way;
  };
  const Case cases[] = {
      {'N', true, false, false, false},   {'D', false, true, false, false},
      {'S', false, false, true, false},   {'W', false, false, false, true},
      {'A', true, false, true, false},    {'B', true, false, false, true},
      {'n', false, false, false, false},  {' ', false, false, false, false},
      {'\0', false, false, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(has_naval_base(c.base), c.naval) << c.base;
    EXPECT_EQ(has_naval_depot(c.base), c.depot) << c.base;
    EXPECT_EQ(has_scout_base(c.base), c.scout) << c.base;
    EXPECT_EQ(has_scout_way_station(c.base), c.way) << c.base;
  }
}

}  // namespace
