/*
 * Checks the PostScript block that ps_map writes for one system, and the escaping, prologue copy
 * and page ending that go with it. Many tests fill a system_fields, which block_of turns into a
 * format 1 line, parses with line2system and draws under capture_output, so a failure there may
 * come from the parser as well as from the drawing. Others parse a literal line, or hand ps_map a
 * random record without parsing. The global version is set to 1 before each parse.
 */
#include "postscript.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "capture.h"
#include "for_tests.h"
#include "printf_block.h"
#include "random_records.h"
#include "test_lines.h"

namespace {

std::string block_of(const system_fields &f) {
  version = 1;
  system_record *r = line2system(format1_line(f).c_str());
  EXPECT_NE(r, nullptr);
  return capture_output([&] { ps_map(*r); });
}

TEST(PsMap, PlainSystem) {
  system_fields f;
  f.column = 5;
  f.row = 7;
  f.name = "Hollin";
  f.profile = "C560525-7";
  EXPECT_EQ(block_of(f),
            " 5  7 mapCoords \n"
            "(0507) hexNumber \n"
            "desPlnt \n"
            "(Hollin) name \n"
            "(C) starPort \n"
            "\n");
}

// Base 'A' stands for two lines, navalBase and scoutBase, and the name comes out in capitals
// although the record has it in mixed case.
TEST(PsMap, EveryLineInItsOrder) {
  system_fields f;
  f.column = 12;
  f.row = 40;
  f.name = "Tamsin Bright";
  f.profile = "A9A6A87-E";
  f.base = 'A';
  f.zone = 'R';
  f.remarks = "Hi";
  f.g_flag = 'G';
  EXPECT_EQ(block_of(f),
            "12 40 mapCoords \n"
            "redZone \n"
            "(1240) hexNumber \n"
            "liqPlnt \n"
            "(TAMSIN BRIGHT) name \n"
            "(A) starPort \n"
            "navalBase \n"
            "scoutBase \n"
            "gasGiant \n"
            "\n");
}

TEST(PsMap, BasesZonesAndWorlds) {
  struct Case {
    char base, zone;
    const char *profile;
    const char *lines;  // the lines that depend on these fields
  };
  const Case cases[] = {
      {'N', ' ', "A000000-0", "asteroids |navalBase |"},
      {'D', 'A', "A860000-0", "amberZone |desPlnt |navalDepot |"},
      {'S', ' ', "A0A0000-0", "asteroids |scoutBase |"},
      {'W', ' ', "A867000-0", "liqPlnt |scoutWayStation |"},
      {'B', ' ', "A867000-0", "liqPlnt |navalBase |scoutWayStation |"},
      {'x', 'a', "A867000-0", "liqPlnt |"},
  };
  // Lines not listed here, such as mapCoords and starPort, are passed over, so the expected
  // strings hold only what base, zone and profile decide. The order in this array does not matter,
  // because found follows the order of the block.
  const char *kept[] = {"amberZone \n",  "redZone \n",   "asteroids \n",
                        "desPlnt \n",    "liqPlnt \n",   "navalBase \n",
                        "navalDepot \n", "scoutBase \n", "scoutWayStation \n"};
  for (const Case &c : cases) {
    system_fields f;
    f.base = c.base;
    f.zone = c.zone;
    f.profile = c.profile;
    std::string block = block_of(f);
    std::string found;
    std::size_t at = 0;
    while (at < block.size()) {
      // Adding 1 keeps the newline in the line, as the entries of kept have it, and moves on to
      // the start of the next line. The scan relies on the block ending in a newline.
      std::size_t end = block.find('\n', at) + 1;
      std::string line = block.substr(at, end - at);
      for (const char *k : kept) {
        if (line == k) {
          found += line.substr(0, line.size() - 1) + "|";
        }
      }
      at = end;
    }
    EXPECT_EQ(found, c.lines) << c.base << c.zone << c.profile;
  }
}

TEST(PsMap, CapitalTestLooksAtTheFirstC) {
  struct Case {
    const char *remarks;
    const char *procedure;
  };
  // The letter after the first capital C decides: "Cp Cx" gives name although Cx follows later,
  // and a lower-case "cx" does not count.
  const Case cases[] = {{"Ca", "nameCapitol"}, {"CA", "nameCapitol"},
                        {"Cx", "nameCapitol"}, {"CX", "nameCapitol"},
                        {"Cp Cx", "name"},     {"Ag", "name"},
                        {"", "name"},          {"cx", "name"}};
  for (const Case &c : cases) {
    system_fields f;
    f.name = "Ossory";
    f.remarks = c.remarks;
    // The blank and newline after the procedure keep "name" from matching the beginning of
    // "nameCapitol".
    std::string expected = std::string("(Ossory) ") + c.procedure + " \n";
    EXPECT_NE(block_of(f).find(expected), std::string::npos) << c.remarks;
  }
}

TEST(PsMap, StringsAreEscaped) {
  system_fields f;
  f.name = "Cinder (Old) \\ x)";
  // The starport is the first character of the profile, so this shows that it is escaped just as
  // the name is.
  f.profile = "(";
  std::string block = block_of(f);
  EXPECT_NE(block.find("(Cinder \\(Old\\) \\\\ x\\)) name \n"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find("(\\() starPort \n"), std::string::npos) << block;
}

TEST(PsMap, EmptyProfileGivesABlankStarport) {
  version = 1;
  // The line stops inside the name field, so the newline becomes part of the name and the profile
  // stays empty. The starport is then one blank, not an empty string.
  system_record *r = line2system("0102 Short\n");
  std::string block = capture_output([&] { ps_map(*r); });
  EXPECT_EQ(block,
            " 1  2 mapCoords \n"
            "(0102) hexNumber \n"
            "liqPlnt \n"
            "(Short\n) name \n"
            "( ) starPort \n"
            "\n");
}

TEST(PsMap, ColumnsAndRowsAsRead) {
  struct Case {
    const char *line;
    const char *head;
  };
  // Each number is two characters and may hold a sign, so "-9-1" is column -9, row -1. The
  // mapCoords line pads to two places with blanks, but hexNumber pads the digits with zeros after
  // the sign, hence -09-01.
  const Case cases[] = {
      {"-9-1 X\n", "-9 -1 mapCoords \n(-09-01) hexNumber \n"},
      {"0000 X\n", " 0  0 mapCoords \n(0000) hexNumber \n"},
      {"9999 X\n", "99 99 mapCoords \n(9999) hexNumber \n"},
  };
  for (const Case &c : cases) {
    version = 1;
    system_record *r = line2system(c.line);
    std::string block = capture_output([&] { ps_map(*r); });
    EXPECT_EQ(block.substr(0, std::string(c.head).size()), c.head) << c.line;
  }
}

TEST(PsMap, MatchesTheBlockWrittenByPrintf) {
  // The fixed seed gives the same records on each run, so a failure can be repeated.
  std::mt19937 rng(1218);
  for (int i = 0; i < 20000; ++i) {
    const system_record r = random_record(rng);
    // Drawing can change the name to capitals inside the record, so each writer gets its own copy
    // and r keeps the original for the message.
    system_record ours = r;
    system_record reference = r;
    const std::string block = capture_output([&] { ps_map(ours); });
    ASSERT_EQ(block, capture_output([&] { printf_block(reference); }))
        << "name \"" << r.name.data() << "\", remarks \"" << r.remarks.data()
        << '"';
    ASSERT_EQ(ours.name, reference.name) << r.name.data();
  }
}

TEST(PsEscape, BackslashesAndParentheses) {
  char out[64];
  // The returned count bounds the result, so no terminator is assumed. Here 7 bytes with 3 to
  // escape give 10.
  std::size_t n = ps_escape("a(b)c\\d", out);
  EXPECT_EQ(std::string(out, n), "a\\(b\\)c\\\\d");
  n = ps_escape("", out);
  EXPECT_EQ(n, 0u);
}

TEST(PsCopyPrologue, ByteForByteWithZeroBytes) {
  // The length of 17 counts the zero bytes; without it the string would end at the first of them,
  // after 5 bytes.
  std::string prologue("%!PS\n\0zero\0bytes\n", 17);
  prologue += std::string(200000, 'x');  // more than one block
  std::FILE *file = fmemopen(prologue.data(), prologue.size(), "r");
  std::string out = capture_output([&] { ps_copy_prologue(file, "prologue"); });
  std::fclose(file);
  EXPECT_EQ(out, prologue);
}

TEST(PsFinish, EndsThePage) {
  EXPECT_EQ(capture_output(ps_finish), "showpage \n");
}

}  // namespace
