// The findings' words: quoting what they show, the commands they give,
// the counts, and how many of a kind a file shows.
#include "findings.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(FindingsTest, QuotingWhatIsShown) {
  struct Case {
    // A std::string rather than a C string, so that the case with a zero byte keeps all three of
    // its characters.
    std::string text;
    const char *shown;
  };
  const Case cases[] = {
      {"Wren", "'Wren'"},
      {"a\\b", "'a\\\\b'"},
      {"a\nb\rc\td", "'a\\nb\\rc\\td'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x1f\x7f", "'\\x1f\\x7f'"},
      {" ~", "' ~'"},
      {"Mir\xc3\xa9vel", "'Mir\xc3\xa9vel'"},  // UTF-8 shows as it is
      {"Mir\xe9vel", "'Mir\\xe9vel'"},         // Latin-1 does not
      {"\x80", "'\\x80'"},
      {"", "''"},
  };
  for (const Case &c : cases) {
    // The leading :: turns off argument-dependent lookup, which for a std::string argument could
    // also bring in std::quoted.
    EXPECT_EQ(::quoted(c.text), c.shown) << c.shown;
  }
}

TEST(FindingsTest, ShellWords) {
  struct Case {
    const char *word;
    const char *shown;
  };
  // A single quote cannot stand inside single quotes, so "it's" closes them, adds an escaped quote
  // and opens them again. The empty word needs its quotes, or it would vanish from the command.
  const Case cases[] = {
      {"quillon.tab", "quillon.tab"},
      {"data/Quillon_Reach-2.tab", "data/Quillon_Reach-2.tab"},
      {"Quillon Reach.tab", "'Quillon Reach.tab'"},
      {"it's", "'it'\\''s'"},
      {"$HOME", "'$HOME'"},
      {"a;b", "'a;b'"},
      {"*", "'*'"},
      {"", "''"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(shell_word(c.word), c.shown) << c.word;
  }
}

TEST(FindingsTest, SameInAnyCase) {
  // The last two pairs differ only in the bit 0x20, as the two cases of a letter do, so folding
  // that bit without checking for a letter would wrongly match them.
  const std::tuple<const char *, const char *, bool> cases[] = {
      {"Ostry Deep", "OSTRY deep", true},
      {"a4", "A4", true},
      {"", "", true},
      {"Ostry", "Ostry Deep", false},
      {"Ostry", "Pstry", false},
      {"Ostry", "Ostrz", false},
      {"[", "{", false},
      {"@", "`", false},
  };
  for (const auto &[a, b, same] : cases) {
    EXPECT_EQ(same_in_any_case(a, b), same) << a << " / " << b;
    // Swapping the arguments tries the shorter word on either side.
    EXPECT_EQ(same_in_any_case(b, a), same) << b << " / " << a;
  }
}

TEST(FindingsTest, NumbersInWords) {
  EXPECT_EQ(hex_text(1, 1), "0101");
  EXPECT_EQ(hex_text(9, 10), "0910");
  EXPECT_EQ(hex_text(10, 0), "1000");
  EXPECT_EQ(hex_text(99, 100), "99100");
  // The sign takes one of the two places, so -1 gets no zero before it, while 5 becomes "05".
  EXPECT_EQ(hex_text(-1, 5), "-105");
  EXPECT_EQ(plural(1, "row", "rows"), "1 row");
  EXPECT_EQ(plural(0, "row", "rows"), "0 rows");
  EXPECT_EQ(plural(2, "row", "rows"), "2 rows");
  struct Case {
    finding_counts counts;
    const char *line;
  };
  // The initializers give notes, warnings and errors in that order, but the line names errors
  // first. Kinds with a count of zero are left out, and no findings at all give no line.
  const Case cases[] = {
      {{0, 0, 0}, ""},
      {{1, 0, 0}, "1 note found.\n"},
      {{0, 1, 0}, "1 warning found.\n"},
      {{0, 0, 1}, "1 error found.\n"},
      {{2, 3, 4}, "4 errors, 3 warnings and 2 notes found.\n"},
      {{1, 0, 1}, "1 error and 1 note found.\n"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(counts_line(c.counts), c.line) << c.line;
  }
  EXPECT_EQ(without_line_end("a\r\n"), "a");
  EXPECT_EQ(without_line_end("a\n\n"), "a");
  EXPECT_EQ(without_line_end("\ra"), "\ra");
}

TEST(FindingsTest, AHundredOfAKindAFile) {
  char *text = nullptr;
  std::size_t size = 0;
  // The stream sets text and size reliably only on a flush or close, so they are read after the
  // fclose below; the buffer is then this test's to free.
  std::FILE *out = open_memstream(&text, &size);
  finding_counts counts;
  file_findings file;
  file.name = "f.tab";
  file.out = out;
  file.counts = &counts;
  std::size_t shown = 0;
  for (std::size_t line = 1; line <= 150; ++line) {
    // admit_finding counts the finding even when it returns false, so the 150 calls show 100 lines
    // but count 150 warnings.
    if (admit_finding(file, 2, finding_level::warning, line)) {
      ++shown;
      write_finding(file, finding_level::warning, line, 3, "words");
    }
  }
  // Another kind is shown on its own count.
  EXPECT_TRUE(admit_finding(file, 1, finding_level::note, 151));
  const std::array<std::string_view, 3> what = {"a", "b", "rows of a kind"};
  write_held_back(file, what);
  std::fclose(out);
  const std::string said(text, size);
  std::free(text);
  EXPECT_EQ(shown, shown_max);
  EXPECT_EQ(counts.warnings, 150u);
  // One note is the finding of kind 1, counted when admitted though never written; the other is
  // the note that write_held_back adds.
  EXPECT_EQ(counts.notes, 2u);
  EXPECT_EQ(said.rfind("f.tab:1:3: warning: words\n", 0), 0u);
  EXPECT_TRUE(
      said.ends_with("f.tab:100:3: warning: words\n"
                     "f.tab:101:1: note: 50 more rows of a kind from "
                     "this line on are counted but not shown\n"))
      << said;
}

}  // namespace
