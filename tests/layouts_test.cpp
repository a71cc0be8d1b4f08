// The layouts of published sector data: which a file's first lines are
// in.
#include "layouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The views point into the strings of the argument, which must outlive the result; every caller
// here passes a named vector.
std::vector<std::string_view> views(const std::vector<std::string> &lines) {
  return {lines.begin(), lines.end()};
}

// The hex stands at byte 14. In the format 2 line below it stands at 19, so this row cannot be
// taken for one of those.
const std::string old_row =
    "Vesselmoor    0101 A788899-C  A Ri Ag Cp        A  703 Qn G2 V";

TEST(LayoutsTest, TellsALayoutByTheFirstLineThatShowsOne) {
  struct Case {
    const char *label;
    std::vector<std::string> lines;
    // Empty where the lines show no layout.
    std::optional<layout> found;
  };
  // The near misses fix the rules. A hex is four digits with no digit on either side, though a
  // letter may touch it. A profile is a starport, six characters, a dash and one more, with
  // question marks allowed, and the next word may not touch it. Format 1 has its profile at byte
  // 24, even behind an empty name: a row with a profile at byte 5 is therefore an older one
  // without a name, unless a second profile stands at 24, which makes the first the name. A
  // directive starts with # too, so it must be looked for before comments are passed over.
  const Case cases[] = {
      {"a tab-separated header", {"Sector\tHex\tName"}, layout::tab},
      {"one under a title", {"Quillon Reach", "Hex\tName"}, layout::tab},
      {"'Hex' in no cell of its own", {"Hexes\tName", "0101\tA"}, std::nullopt},
      {"a header over a ruler", {"Hex  Name", "---- ----"}, layout::columns},
      {"under titles, with a comment between",
       {"The Quillon Reach", "", "Hex  Name", "# fields", "---- ----"},
       layout::columns},
      {"'Hex' inside a word", {"XHex  Name", "---- ----"}, std::nullopt},
      {"'Hex' at the end", {"Name  Hex", "---- ----"}, layout::columns},
      {"'Hexes'", {"Hexes Name", "----- ----"}, std::nullopt},
      {"a ruler with nothing above", {"---- ----"}, std::nullopt},
      {"a directive", {"#Version: 2"}, layout::quorin},
      {"a directive after the first line",
       {"0101 x", "#Version: 2"},
       layout::quorin},
      {"a directive without a number", {"#Version: two"}, std::nullopt},
      {"a line of format 1",
       {"0101 Vesselmoor         A788899-C N Ri Ag           Qn   G"},
       layout::quorin},
      {"a line of format 1 with an empty name",
       {"0101                    A788899-C N Ri Ag           Qn   G"},
       layout::quorin},
      {"a line of format 2",
       {"Vesselmoor         0101 A788899-C N Ri Ag           112 Qn  "},
       layout::quorin},
      {"an older row", {old_row}, layout::old},
      {"under a title and a ruler of digits",
       {"THE QUILLON REACH", "123456789012345678901234567890", old_row},
       layout::old},
      {"a tab before the profile",
       {"Vesselmoor    0101\tA788899-C  A Ri"},
       layout::old},
      {"no profile: a letter too few",
       {"Vesselmoor    0101 A78889-C  A Ri"},
       std::nullopt},
      {"no profile: no dash",
       {"Vesselmoor    0101 A7888990C  A"},
       std::nullopt},
      {"no profile: a sign in it",
       {"Vesselmoor    0101 A78+899-C  A"},
       std::nullopt},
      {"no profile: no starport",
       {"Vesselmoor    0101 Q788899-C  A"},
       std::nullopt},
      {"a lower-case profile",
       {"Vesselmoor    0101 Aa8b899-c  A"},
       layout::old},
      {"the last letters in a profile",
       {"Vesselmoor    0101 AZz8899-Z  A"},
       layout::old},
      {"unknown parts of a profile",
       {"Vesselmoor    0101 ?7??899-?  A"},
       layout::old},
      {"a hex of five digits",
       {"Vesselmoor    01011 A788899-C  A"},
       std::nullopt},
      {"a hex after a digit",
       {"Vesselmoor   90101 A788899-C  A"},
       std::nullopt},
      {"a hex at the start and a profile after it: an older row with no "
       "name",
       {"0101 A788899-C  A Ri Ag Cp           703 Qn G2 V"},
       layout::old},
      {"a line of format 1 whose name is a profile, with its own profile",
       {"0101 A788899-C          B430765-9 N Ri"},
       layout::quorin},
      {"a title with a year",
       {"Survey of 1105 completed by the scouts"},
       std::nullopt},
      {"a hex after a letter", {"Tamsin0101 A788899-C  A Ri"}, layout::old},
      {"a second hex that has a profile",
       {"Vesselmoor 1234 0101 A788899-C  A Ri"},
       layout::old},
      {"a profile run into the next word",
       {"Vesselmoor    0101 A788899-CA Ri"},
       std::nullopt},
      {"a profile at the end", {"Vesselmoor    0101 A788899-C"}, layout::old},
      {"a profile cut by the end",
       {"Vesselmoor    0101 A788899-"},
       std::nullopt},
      {"an older row with its hex where format 2 has it",
       {"Vesselmoor         0101 A788899-C  N Ri Ag"},
       layout::old},
      {"one without a base, that fits format 2 up to its remarks",
       {"Vesselmoor         0101 A788899-C   Ri Ag      A  703 Qn G2 V"},
       layout::old},
      {"free-text titles above older rows",
       {"Quillon Reach Sector {Qr}", "Sector: Quillon Reach", "Alt: Qr",
        "Vesselmoor         0101 A788899-C   Ri Ag      A  703 Qn G2 V"},
       layout::old},

      {"comments and blanks only", {"# a", "", "   ", "\t"}, std::nullopt},
  };
  for (const Case &c : cases) {
    const std::vector<std::string_view> lines = views(c.lines);
    // The flag says that no more lines will come, so there must be a verdict even when nothing was
    // found.
    const layout_verdict verdict = tell_layout(lines, true);
    EXPECT_TRUE(verdict.decided) << c.label;
    EXPECT_EQ(verdict.found, c.found) << c.label;
    // Cases without a layout are left out: given only a few lines and told that more may come,
    // tell_layout would rightly still be undecided.
    if (c.found) {
      // More lines would not change it: it is told as soon as it shows.
      EXPECT_TRUE(tell_layout(lines, false).decided) << c.label;
    }
  }
  // Lines that tell nothing yet: more may come, up to the window.
  const std::vector<std::string> title = {"The Quillon Reach"};
  EXPECT_FALSE(tell_layout(views(title), false).decided);
  // One line short of the window is still open; the full window below closes the question, with no
  // layout found.
  const std::vector<std::string> fewer(layout_window - 1, "A title");
  EXPECT_FALSE(tell_layout(views(fewer), false).decided);
  const std::vector<std::string> titles(layout_window, "A title");
  EXPECT_TRUE(tell_layout(views(titles), false).decided);
  EXPECT_FALSE(tell_layout(views(titles), false).found);
  // Comments do not fill the window: a row after 125 of them tells it.
  std::vector<std::string> commented(125, "# a comment on the data");
  // The row comes last, so the verdict can only come from it, and the flag is false so that the
  // end of the input plays no part.
  commented.push_back(old_row);
  EXPECT_EQ(tell_layout(views(commented), false).found, layout::old);
}

TEST(LayoutsTest, SkippedLines) {
  // Skipped are the lines that are empty, hold only blanks and tabs, or have # as their very first
  // byte.
  for (const char *line : {"", "#", "# a comment", " ", "\t", " \t "}) {
    EXPECT_TRUE(is_skipped(line)) << '\'' << line << '\'';
  }
  // A # after a blank does not make a comment. The last line has its hex at byte 14, as old_row
  // does, with blanks where the name would be: leading blanks must not cause a row to be passed
  // over.
  for (const char *line : {"a", " a", "\ta", " #", "              0102 X3"}) {
    EXPECT_FALSE(is_skipped(line)) << '\'' << line << '\'';
  }
}

}  // namespace
