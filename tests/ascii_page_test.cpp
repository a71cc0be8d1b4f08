#include "ascii_page.h"

#include <gtest/gtest.h>

#include <string>

#include "page_fixture.h"

namespace {

TEST(AsciiAnchor, FoldsColumnsAndRows) {
  struct Case {
    int column, row, slot, byte;
  };
  const Case cases[] = {
      {1, 1, 0, 0},    {2, 1, 3, 9},    {9, 11, 0, 0},    {3, 4, 18, 18},
      {8, 10, 57, 63}, {7, 10, 54, 54}, {12, 15, 27, 27}, {99, 99, 48, 18},
      {-7, 1, 0, 0},   {1, -9, 0, 0},   {-15, -19, 0, 0}, {17, 21, 0, 0},
  };
  for (const Case &c : cases) {
    auto anchor = ascii_anchor(c.column, c.row);
    ASSERT_TRUE(anchor.has_value()) << c.column << "," << c.row;
    EXPECT_EQ(anchor->slot, c.slot) << c.column << "," << c.row;
    EXPECT_EQ(anchor->byte, c.byte) << c.column << "," << c.row;
  }
}

TEST(AsciiAnchor, NegativeRemaindersAreNotDrawn) {
  for (auto [column, row] :
       {std::pair{0, 1}, {1, 0}, {0, 0}, {-1, 5}, {5, -1}, {-8, 3}, {3, -10}}) {
    EXPECT_FALSE(ascii_anchor(column, row).has_value()) << column << "," << row;
  }
}

TEST(AsciiLoad, PiecesGoIntoSlots) {
  load_template("one\ntwo\nthree");
  EXPECT_EQ(printed_page(), "one\ntwo\nthree");

  // A line of 100 characters takes two slots, 80 and the rest: a cell in
  // the second one lands after its 20th character.
  load_template(std::string(100, 'x') + "\nend\n");
  EXPECT_EQ(printed_page(), std::string(100, 'x') + "\nend\n");
  ascii_overwrite(slot_size + 19, "!", 1);
  EXPECT_EQ(printed_page(), std::string(99, 'x') + "!\nend\n");
  ascii_overwrite(2 * slot_size + 3, "+", 1);
  EXPECT_EQ(printed_page(), std::string(99, 'x') + "!\nend+");

  load_template("");
  EXPECT_EQ(printed_page(), "");
}

TEST(AsciiLoad, ZeroByteEndsThePrintedSlotButStaysInThePage) {
  load_template(std::string("ab\0cd\n", 6));
  EXPECT_EQ(printed_page(), "ab");
  ascii_overwrite(2, "X", 1);
  EXPECT_EQ(printed_page(), "abXcd\n");
}

TEST(AsciiLoad, LongTemplateGrowsThePage) {
  load_template(filled_template(200, 10));
  ascii_overwrite(199L * slot_size + 9, "!", 1);
  EXPECT_EQ(printed_page(), filled_template(199, 10) + "~~~~~~~~~!\n");
  // A new load clears what the last one left.
  load_template("short\n");
  EXPECT_EQ(printed_page(), "short\n");
  ascii_overwrite(slot_size, "!", 1);
  EXPECT_EQ(printed_page(), "short\n");
}

TEST(AsciiOverwrite, RunsAcrossSlotsAndStopsAtThePage) {
  load_template(filled_template(70));
  // The last byte of slot 0, its terminator, and the first of slot 1:
  // the printed line of slot 0 runs on into slot 1.
  ascii_overwrite(slot_size - 1, "AB", 2);
  std::vector<std::string> lines = printed_lines();
  EXPECT_EQ(lines[1], "AB" + std::string(78, '~'));
  // Nothing lands outside the page, at either end.
  ascii_overwrite(-2, "xyz", 3);
  ascii_overwrite(70L * slot_size - 1, "pq", 2);
  lines = printed_lines();
  EXPECT_EQ(lines.front(), "z" + std::string(78, '~'));
  EXPECT_EQ(lines.back(), "p");
}

TEST(AsciiFinish, SlotWithoutTerminatorStopsAtItsEnd) {
  load_template(std::string(80, 'x') + "\nnext\n");
  ascii_overwrite(80, "y", 1);
  EXPECT_EQ(printed_page(), std::string(80, 'x') + "y\nnext\n");
}

// Where the two name lines of a hex land, as (dy, dx, text).
struct placed {
  int dy, dx;
  std::string text;
};

// Finds the written run in a printed line of tildes: the bytes around the
// anchor that are not tildes.
placed find_run(int slot_base, int dy, int anchor_byte) {
  const std::string line =
      printed_lines().at(static_cast<std::size_t>(slot_base + dy));
  const auto start = static_cast<std::size_t>(anchor_byte - 3);
  const std::size_t first = line.find_first_not_of('~', start);
  if (first == std::string::npos || first >= start + 23) {
    return {dy, 0, ""};
  }
  const std::size_t last = line.find_last_not_of('~', start + 22);
  return {dy, static_cast<int>(first - start) - 3,
          line.substr(first, last - first + 1)};
}

TEST(AsciiCenterName, BreaksAndCentres) {
  struct Case {
    const char *name;
    placed first, second;
  };
  const Case cases[] = {
      {"Regina", {4, 3, "Regina"}, {5, 0, ""}},
      {"Alpha Beta Gamma", {4, 1, "Alpha Beta"}, {5, 3, "Gamma"}},
      {"New  Hope", {4, 1, "New  Hope"}, {5, 0, ""}},
      {"Aaaaaaa Bbbbbbb Cc", {4, 2, "Aaaaaaa"}, {5, 2, "Bbbbbbb"}},
      {"Abcdefghijklmno Pq", {4, -1, "Abcdefghijklmno"}, {5, 5, "Pq"}},
      {"Ab Cdefghijklmnop", {4, 5, "Ab"}, {5, -1, "Cdefghijklmnop"}},
      {"Abcdefghijk  Lmn", {4, 1, "Abcdefghijk"}, {5, 4, " Lmn"}},
      {"Alpha  Betagamma", {4, 3, "Alpha "}, {5, 2, "Betagamma"}},
      {" Abcdefghijk Lm", {4, 0, ""}, {5, 1, "Abcdefghijk"}},
      {"Abcdefghijklmnopqr", {4, -3, "Abcdefghijklmnopqr"}, {5, 0, ""}},
      {"", {4, 0, ""}, {5, 0, ""}},
  };
  for (const Case &c : cases) {
    load_template(filled_template(70));
    // Column 3, row 2: anchor slot 6, byte 18.
    if (auto rest = ascii_center_name(c.name, 3, 2, 0, 3, 10)) {
      ascii_center_name(*rest, 3, 2, 1, 4, 8);
    }
    placed first = find_run(6, 4, 18);
    placed second = find_run(6, 5, 18);
    EXPECT_EQ(first.text, c.first.text) << c.name;
    EXPECT_EQ(second.text, c.second.text) << c.name;
    if (!c.first.text.empty()) {
      EXPECT_EQ(first.dx, c.first.dx) << c.name;
    }
    if (!c.second.text.empty()) {
      EXPECT_EQ(second.dx, c.second.dx) << c.name;
    }
  }
}

TEST(AsciiCenterName, ReturnsTheRestAfterOneBlank) {
  load_template(filled_template(70));
  auto rest = ascii_center_name("Abcdefghijk  Lmn", 3, 2, 0, 3, 10);
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(*rest, " Lmn");
  EXPECT_FALSE(ascii_center_name("Regina", 3, 2, 0, 3, 10).has_value());
  // Texts longer than any name follow the same rule.
  const std::string long_text =
      "Ab Cd " + std::string(30, 'e') + " " + std::string(40, 'f');
  rest = ascii_center_name(long_text, 3, 2, 0, 3, 10);
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(*rest, long_text.substr(6));
  rest = ascii_center_name(rest->data(), 3, 2, 1, 4, 8);
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(*rest, std::string(40, 'f'));
  EXPECT_FALSE(ascii_center_name("", 3, 2, 0, 3, 10).has_value());
}

TEST(AsciiCenterName, FirstColumnStartsInTheSlotAbove) {
  load_template(filled_template(70));
  // Column 1, row 1: a 15-character word at dx -1 begins at byte 80 of
  // slot 3, after its newline, so it prints at the start of the next line.
  ascii_center_name("Abcdefghijklmno", 1, 1, 0, 3, 10);
  const std::vector<std::string> lines = printed_lines();
  EXPECT_EQ(lines[3], std::string(79, '~'));
  EXPECT_EQ(lines[4], "Abcdefghijklmno" + std::string(65, '~'));
}

}  // namespace
